#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace orvex {
class System;
namespace mem {
class DcMemory;
}
}  // namespace orvex

// The direct scene entry, run once per video frame from the base vertical-blank callback: frame-
// triggered memory tools (palette and video-memory dumps, a palette load, a preload of recorded
// texture uploads, RAM and mode seeds) and, given a target frame, the shortcut that takes the game
// straight into the fight scene with two fixed teams. Everything is switched by TAVUN_DIRECT_*,
// TAVUN_PALETTE_*, TAVUN_VRAM_*, TAVUN_PRELOAD_*, TAVUN_RESOURCE_SEED* and TAVUN_MODE_SEED*.
namespace tavun::direct {

using TeamPreparation = std::function<bool(orvex::mem::DcMemory& memory, const std::array<std::uint8_t, 3>& team1,
                                           const std::array<std::uint8_t, 3>& team2)>;

// What the step takes from the rest of the program.
struct Inputs {
    std::uint64_t entry_at = 0;  // N, the target frame; 0 = memory tools only
    // Rollback or netplay re-simulates frames; the entry's one-shot flags are in no snapshot, so
    // the entry stays off.
    bool resimulation = false;
    TeamPreparation prepare_teams;  // commits the seeded teams (TAVUN_DIRECT_PREPARE_TEAMS)
};

void step(orvex::System& machine, const Inputs& inputs);

// The process-wide one-shot state, as a new process has it (tests only).
void reset_for_tests();

// Steps 1-5: the memory tools, at frame f.
void memory_tools(orvex::System& machine, std::uint64_t f);

}  // namespace tavun::direct
