#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orvex {
class System;
namespace mem {
class DcMemory;
}
}  // namespace orvex

// Developer probes of the board wiring: the task-list log with one-shot RAM and CPU dumps, forced
// fighter health, a trace of a main-RAM range, a watch on guest stores, timed pokes and a log of
// the arcade flow. Each runs in a scheduler event every 200,000 guest cycles and acts at most once
// per video frame. Nothing here is needed to play.
namespace tavun {

inline constexpr std::uint64_t kProbeInterval = 200000;
inline constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};

// Settings of the task trace and the dumps (read by the device wiring).
extern std::uint64_t g_direct_entry_at;
extern std::uint64_t g_task_from, g_task_to, g_task_every;
extern std::uint32_t g_scene_dump_value, g_scene_dump_mask;
extern std::string g_scene_dump_dir;
extern std::uint64_t g_frame_dump_value;
extern std::string g_frame_dump_dir;
extern std::FILE* g_task_trace;

struct ArcadePointHealth {
    std::uint32_t side;  // 0 or 1
    std::uint64_t first_frame;
    std::uint16_t value;
    bool cap;
};

struct RamPoke {
    std::uint32_t address;
    std::uint32_t value;
    std::uint32_t bits;  // 8, 16 or 32
    std::uint64_t frame;
    bool has_frame;
    bool repeat;
    bool done;
};

extern std::vector<ArcadePointHealth> g_arcade_point_health;
extern std::vector<RamPoke> g_ram_pokes;

// Reads the task-trace settings (TAVUN_TASK_TRACE_FRAMES, TAVUN_SCENE_DUMP_*, TAVUN_FRAME_DUMP_*,
// TAVUN_TASK_TRACE_EVERY) and TAVUN_DIRECT_ENTRY into their globals.
void read_task_trace_settings();
// Opens TAVUN_TASK_TRACE (closing an earlier run's stream) and starts "tavun-task-trace".
void start_task_trace(orvex::System& machine);
// Adds "tavun-arcade-health"; its first run parses TAVUN_POINT_HEALTH.
void start_arcade_health(orvex::System& machine);
// TAVUN_RAM_TRACE, TAVUN_RAM_WATCH and TAVUN_RAM_POKE.
void start_ram_probes(orvex::System& machine);
// TAVUN_ARCADE_FLOW_TRACE.
void start_flow_trace(orvex::System& machine);

// Parsers, printing their messages on standard error.
std::vector<ArcadePointHealth> parse_point_health(const std::string& text);
std::vector<RamPoke> parse_ram_pokes(const std::string& text);

// The event bodies (one pass each).
void task_trace_tick(orvex::System& machine);
bool arcade_health_tick(orvex::System& machine);  // false: nothing left to do
bool ram_poke_tick(orvex::System& machine);       // false: nothing left to do

// Writes both teams' three slots for the direct scene entry; false (nothing written) unless each
// team holds three different character numbers below 40.
bool prepare_direct_team_records(orvex::mem::DcMemory& memory, const std::array<std::uint8_t, 3>& team1,
                                 const std::array<std::uint8_t, 3>& team2);

}  // namespace tavun
