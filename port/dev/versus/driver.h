#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devices/maple_devices.h"
#include "port/dev/ndjson.h"
#include "port/dev/versus/replay_input.h"

namespace orvex {
class System;
}

// The versus harness's state, shared by its steps: the scenario, the boot bookkeeping, the
// fight's controls and the output files.
namespace tavun {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u32 kResourceAddress = 0x8c27cbdc;  // the first gauge pair of player 1

struct VersusResourceControl {
    u32 player = 0;
    u64 fight_frame = 0;
    u32 first = 0;
    u32 second = 0;
    u32 address = kResourceAddress;
    bool applied = false;
};

struct VersusPointHealth {
    u32 player = 0;
    u64 fight_frame = 0;
    u32 value = 0;
    bool applied = false;
};

struct VersusCpuControl {
    u32 player = 0;
    u64 fight_frame = 0;
    bool applied = false;
};

struct VersusClockControl {
    u64 fight_frame = 0;
    u32 value = 0;
    bool hold = false;
    bool applied = false;
    bool has_boot_frame = false;
    u64 boot_frame = 0;
    bool rearm = false;
    bool armed = false;
};

struct VersusFlagControl {
    u64 frame = 0;
    u32 clear_mask = 0;
    bool applied = false;
};

namespace versus {

struct Action {
    u32 player = 0;
    u64 start = 0;
    u64 duration = 0;
    u32 buttons = 0;  // active high
};

struct Capture {
    u64 fight_frame = 0;
    std::string label;
    bool written = false;
};

struct Pulse {
    u64 start = 0;
    u32 held = 0;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

struct Driver {
    u32 chars[2][3] = {};
    u32 order[2][3] = {};
    u32 leader[2] = {};
    bool order_verified[2] = {};
    u32 last_order_task[2] = {};
    u32 last_order_count[2] = {255, 255};
    u64 order_transition_frame[2] = {};
    u32 selected_chars[2][3] = {};
    u32 selected_order[2][3] = {};
    u32 slot_flags[2][3] = {};
    Pulse pulse[2];
    u16 script_word[2] = {0xffff, 0xffff};
    u16 manual_word[2] = {0xffff, 0xffff};
    orvex::maple::ControllerState arcade_pad{};
    u64 fight_frames = 600;
    u64 boot_timeout = 12000;
    u64 ready_frame = 0;
    u64 frame = 0;
    u32 stable = 0;
    bool manual = false;
    bool ready = false;
    bool selection_reached = false;
    bool done = false;
    bool free = false;
    bool launch_trace = false;
    u32 launch_budget = 32;
    bool entry_seen[7] = {};
    bool sample_ram = false;
    bool sample_objects = false;
    bool selector_flags = false;
    bool arcade = false;
    bool replay = false;
    u64 keyframe_every = 600;
    u32 last_scene = 0xffffffff;
    std::vector<ReplayInput> replay_rows;
    std::filesystem::path out_dir;
    std::vector<VersusResourceControl> resources;
    std::vector<VersusPointHealth> point_health;
    std::vector<VersusCpuControl> cpu;
    std::vector<VersusClockControl> clocks;
    std::vector<VersusFlagControl> flags;
    std::vector<Action> actions;
    std::vector<Capture> captures;
    std::string failure;
    File events{nullptr, std::fclose};
    File inputs{nullptr, std::fclose};

    u64 fight_frame() const { return frame - ready_frame; }
    // Records the first failure: a line on standard error, an "error" event, a flushed log.
    void fail(const std::string& message);
    // Writes one event line.
    void log(const ndjson::Object& line) { ndjson::write(events.get(), line); }
    void flush() { std::fflush(events.get()); }
};

// The installed harness, null when none runs.
Driver* current();
// Installs a harness (null removes it); the previous one is destroyed, closing its files.
void install(std::unique_ptr<Driver> driver);

// True when the environment asks for the versus harness (TAVUN_VERSUS_SPEC set and not empty).
bool wanted();
// True when it asks for the arcade mode instead (a capture folder or a replay input file).
bool arcade_wanted();
// Reads the arcade variables (and the replay file) into a new harness with its files open.
std::unique_ptr<Driver> load_arcade();
// The per-frame step of the arcade mode; it never ends the run itself.
void arcade_tick(Driver& driver, orvex::System& machine, orvex::maple::ControllerState& p1);
// Reads TAVUN_VERSUS_SPEC and the versus variables into a new harness, with its event log open
// and the header written; throws std::runtime_error with the scenario's messages.
std::unique_ptr<Driver> load_scenario();
// The scenario rows of a text already read; throws like load_scenario.
void read_scenario(Driver& driver, const std::string& text);

// The main-RAM offset of side s's active fighter, 0 when none.
u32 active_fighter(const u8* ram, u32 side);

// The per-frame step of the versus mode; true when the run should end.
bool tick(Driver& driver, orvex::System& machine, orvex::maple::ControllerState& p1);
// The game's actors (the object table's records with a side and a slot) as a JSON array.
std::string actor_list(const u8* ram);
// The fight step's controls and actions, and the boot application of clock and flag controls.
void fight_controls(Driver& driver, orvex::System& machine);
void boot_controls(Driver& driver, orvex::System& machine);
// The boot step; may make the match ready.
void boot_step(Driver& driver, orvex::System& machine, const u32 fighter[2]);
// The "sample" event and, when asked for, the sample files of this fight frame.
void write_sample(Driver& driver, orvex::System& machine, const u32 fighter[2]);
// The launch-transition step.
void launch_step(Driver& driver, orvex::System& machine);

}  // namespace versus
}  // namespace tavun
