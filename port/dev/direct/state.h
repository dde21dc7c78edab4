#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace orvex {
class System;
}

// The direct entry's process-wide state: settings read on first use and one-shot flags that go
// from false to true once. An in-process restart keeps them, so a game is never entered twice.
namespace tavun::direct {

struct State {
    std::optional<std::set<std::uint64_t>> palette_frames, vram_frames;
    std::optional<std::uint64_t> palette_load_at, preload_at, seed_at;
    bool fired = false;          // the entry happened or was refused
    bool seeded = false;         // the teams were seeded
    bool scene_dumped = false;   // the scene dump was written
    bool initialised = false;    // the scene task's prepared record was written
    bool resimulation_noted = false;
};
extern State g_state;

// A base-0 number from the environment, or `fallback` when the variable is unset.
std::uint64_t number_or(const char* name, std::uint64_t fallback);
bool set(const char* name);
bool non_empty(const char* name);

// Host writes through the memory's write operations, with store pc 0, so that observers and
// devices see them.
void host_write8(orvex::System& machine, std::uint32_t address, std::uint8_t value);
void host_write16(orvex::System& machine, std::uint32_t address, std::uint16_t value);
void host_write32(orvex::System& machine, std::uint32_t address, std::uint32_t value);

}  // namespace tavun::direct
