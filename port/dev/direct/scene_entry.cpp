// The direct scene entry: at fixed frame offsets before the target frame N the host writes guest
// records and runs chosen guest functions, and at N it makes the fight-scene entry the handler of
// the system pseudo-task. Every step has its own switch and prints one line when it runs.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "port/dev/direct/direct.h"
#include "port/dev/direct/host_calls.h"
#include "port/dev/direct/records.h"
#include "port/dev/direct/state.h"
#include "port/dev/guest_image.h"
#include "port/dev/traces.h"
#include "port/dev/versus.h"
#include "runtime/machine/system.h"

namespace tavun::direct {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kTaskName = 0x8c111004;
constexpr u32 kLeaveScene = 0x8c0d6666;
constexpr u32 kSelectionConstructor = 0x8c0668e4;
constexpr u32 kSetSceneId = 0x8c0950cc;
constexpr u32 kTextureReset = 0x8c0242c4;
constexpr u32 kFileArenaReset = 0x8c0e9028;
constexpr u32 kSetTaskHandler = 0x8c079b32;
constexpr u32 kFightSceneEntry = 0x8c0ca038;
constexpr u32 kSceneEntryScene = 0x02010300, kDumpedScene = 0x02010303;

// Frame N - k, or no frame when N is below k.
bool at_offset(u64 f, u64 n, u64 k) { return n >= k && f == n - k; }

char first_char(const char* name) {
    const char* text = std::getenv(name);
    return text ? text[0] : '\0';
}

void say(const char* format, u64 f) {
    std::fprintf(stderr, format, ull(f));
    std::fflush(stderr);
}

void create_task(orvex::System& machine, u32 pushed) {
    run_guest_function(machine, kTaskCreate, {.r4 = kTaskTick, .r5 = kTaskName, .r6 = 9, .r7 = 4, .pushed = pushed});
}

void zero_words(orvex::System& machine, u32 first, u32 count, u32 stride) {
    for (u32 i = 0; i < count; ++i) host_write32(machine, first + stride * i, 0);
}

void write_file(const std::string& path, const void* block, std::size_t length) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(block, 1, length, file);
    std::fclose(file);
}

void task_steps(orvex::System& machine, u64 f, u64 n) {
    if (set("TAVUN_DIRECT_TASK_REG") && !tavun_versus_active()) {
        if (at_offset(f, n, 1350) && n >= 1351) {
            zero_words(machine, kSceneTask, 16, 4);
            host_write32(machine, kTaskWork, 0x807fc);
            create_task(machine, kSceneTask);
            say("direct entry: scene task registered at frame %llu\n", f);
        }
        if (at_offset(f, n, 1290) && n >= 1291) {
            zero_words(machine, kTaskLists, 32, 4);
            say("direct entry: task lists cleared at frame %llu\n", f);
        }
    }
    if (!set("TAVUN_DIRECT_TASK")) return;
    const bool ticks = first_char("TAVUN_DIRECT_TASK") == '2' ? g_state.fired && f <= n + 300
                                                               : n >= 1401 && f >= n - 1400 && f <= n - 1200;
    if (!ticks) return;
    if (!g_state.initialised) {
        g_state.initialised = true;
        write_task_record(machine);
    }
    run_guest_function(machine, kTaskTick, {.r4 = kTaskRecordAt, .r5 = kSystemTask, .reserve_stack = true});
    if (f % 60 == 0) std::fprintf(stderr, "direct task: tick at frame %llu\n", ull(f));
}

// False when the cleanup gate refuses the entry for good.
bool scene_cleanup(orvex::System& machine, u64 f, u64 n) {
    if (f == 800) {
        run_guest_function(machine, kLeaveScene, {.reserve_stack = true});
        std::fprintf(stderr, "direct entry: guest scene cancellation requested at frame %llu\n", ull(f));
    }
    if (f < 1000) return true;
    const std::uint8_t* ram = machine.memory.ram.get();
    const u32 backing = guest::read32(ram, 0x8c131a30), arena = guest::read32(ram, 0x8c131e60);
    const u32 state = guest::read8(ram, kSceneSelectorByte);
    const bool busy = backing != 0 || arena != 0;
    const bool blocked = ((f == 1000 || f == n) && busy) || (f == 1000 && !busy && state != 5);
    if (!blocked) return true;
    std::fprintf(stderr, "direct entry: cleanup gate blocked at frame %llu: backing=%08x arena=%08x state=%u; refusing next entry\n",
                 ull(f), backing, arena, state);
    g_state.fired = true;
    return false;
}

void scene_entries(orvex::System& machine, u64 f, u64 n) {
    const char mode = first_char("TAVUN_DIRECT_SCENE_ENTRY");
    if (set("TAVUN_DIRECT_SCENE_ENTRY") && at_offset(f, n, 1400) && n >= 1401) {
        host_write32(machine, kScene, kSceneEntryScene);
        {
            SavedContext saved(machine);  // mode '3' runs twice inside one saved context
            saved.run(kTaskTick, {.r4 = kTaskLists, .r5 = kSystemTask});
            if (mode == '3') saved.run(kTaskTick, {.r4 = kTaskLists, .reserve_stack = true, .r5_from_stack = true});
        }
        say("direct entry: scene entry 0x02010300 at frame %llu\n", f);
    }
    if (mode == '2' && at_offset(f, n, 1371) && n >= 1372) {
        host_write32(machine, kScene, kSceneEntryScene);
        run_guest_function(machine, kTaskTick, {.r4 = kTaskLists, .reserve_stack = true, .r5_from_stack = true});
        say("direct entry: scene entry 2nd call at frame %llu\n", f);
    }
}

void scene_steps(orvex::System& machine, u64 f, u64 n) {
    if (set("TAVUN_DIRECT_NO_STEPS")) {
        if (at_offset(f, n, 601)) host_write16(machine, kScene, 0x0302);
        return;
    }
    struct SceneStep {
        u64 before;
        u32 scene;
    };
    for (const SceneStep& step : {SceneStep{1200, 0x300}, SceneStep{900, 0x301}, SceneStep{600, 0x302}}) {
        if (!at_offset(f, n, step.before)) continue;
        run_guest_function(machine, kSetSceneId, {.r4 = step.scene});
        std::fprintf(stderr, "direct entry: scene step %04x at frame %llu\n", step.scene, ull(machine.spg.frames()));
        std::fflush(stderr);
    }
}

void scene_dump(orvex::System& machine, u64 f) {
    if (!g_state.fired || g_state.scene_dumped || g_entry_dump_dir.empty()) return;
    if (guest::read32(machine.memory.ram.get(), kScene) != kDumpedScene) return;
    g_state.scene_dumped = true;
    write_file(g_entry_dump_dir + "/scene-02010303.ram", machine.memory.ram.get(), guest::kRamBytes);
    write_file(g_entry_dump_dir + "/scene-02010303.cpu.bin", &machine.ctx, guest::kCtxBytes);
    std::fprintf(stderr, "direct entry: dumped scene 0x02010303 at frame %llu\n", ull(f));
}

void enter(orvex::System& machine, const Inputs& inputs, u64 f, bool owned) {
    if (!owned) {
        if (set("TAVUN_DIRECT_PREPARE_TEAMS")) {
            const std::uint8_t* ram = machine.memory.ram.get();
            if (!inputs.prepare_teams ||
                !inputs.prepare_teams(machine.memory, seeded_team(ram, 0), seeded_team(ram, 1))) {
                std::fputs("direct entry: invalid teams; transition not scheduled\n", stderr);
                g_state.fired = true;
                return;
            }
            std::fprintf(stderr, "direct entry: team ID/color/variant committed at frame %llu\n", ull(f));
        }
    }
    g_state.fired = true;
    say("direct entry: run_guest 0x8C0CA038 at frame %llu\n", f);
    if (!owned) {
        zero_words(machine, kTaskLists, 16, 8);
        if (set("TAVUN_DIRECT_TEXTURE_RESET")) {
            run_guest_function(machine, kTextureReset, {.reserve_stack = true});
            std::fprintf(stderr, "direct entry: guest texture pool released at frame %llu\n", ull(f));
        }
        if (set("TAVUN_DIRECT_FILE_ARENA_RESET")) {
            run_guest_function(machine, kFileArenaReset, {.reserve_stack = true});
            std::fprintf(stderr, "direct entry: guest file arena override cleared at frame %llu\n", ull(f));
        }
    }
    run_guest_function(machine, kSetTaskHandler, {.r4 = kFightSceneEntry, .r5 = kSystemTask});
    std::fprintf(stderr, "direct entry: returned, scene %08x\n", machine.memory.read32(kScene));
    std::fflush(stderr);
}

// Steps 6 to 21: the mode seed and, with a target frame, the entry and the steps before it.
void scene_entry(orvex::System& machine, const Inputs& inputs, u64 f) {
    const u64 n = inputs.entry_at;
    const u64 mode_frame = non_empty("TAVUN_MODE_SEED_EARLY") ? (n < 10 ? 0 : n - 10) : n + 100;
    if (set("TAVUN_MODE_SEED") && n != 0 && f == mode_frame) {
        seed_mode(machine);
        std::fprintf(stderr, "mode seed at frame %llu\n", ull(f));
    }
    if (n == 0) return;
    task_steps(machine, f, n);
    // While a versus scenario runs (not an arcade capture) the harness sets the match up itself.
    const bool owned = tavun_versus_active() && !tavun_versus_arcade_capture();
    if (!owned) {
        if (set("TAVUN_DIRECT_SCENE_CLEANUP") && !scene_cleanup(machine, f, n)) return;
        if (set("TAVUN_DIRECT_SELECT") && f == 1000) {
            run_guest_function(machine, kSelectionConstructor, {.r4 = 0u, .reserve_stack = true});
            say("direct entry: selection constructor at frame %llu\n", f);
        }
        scene_entries(machine, f, n);
        if (set("TAVUN_DIRECT_LOADER") && at_offset(f, n, 1100) && n >= 1101) {
            create_task(machine, 0);
            say("direct entry: resource loader registered at frame %llu\n", f);
        }
        scene_steps(machine, f, n);
        const bool seed_frame = set("TAVUN_DIRECT_SELECT") ? f == 900 : at_offset(f, n, 1600);
        if (!g_state.seeded && seed_frame) {
            g_state.seeded = true;
            seed_teams(machine);
            std::fprintf(stderr, "direct entry: teams seeded at frame %llu\n", ull(f));
        }
    }
    scene_dump(machine, f);
    if (g_state.fired || f != n) return;
    enter(machine, inputs, f, owned);
}

}  // namespace

void step(orvex::System& machine, const Inputs& inputs) {
    // A vertical blank inside a guest function run from here must not run the steps again.
    if (running_guest_function()) return;
    const u64 f = machine.spg.frames();
    memory_tools(machine, f);
    if (inputs.resimulation && inputs.entry_at != 0) {
        if (!g_state.resimulation_noted) {
            g_state.resimulation_noted = true;
            std::fputs("direct entry: off while rollback or netplay re-simulates frames\n", stderr);
        }
        return;
    }
    scene_entry(machine, inputs, f);
}

}  // namespace tavun::direct
