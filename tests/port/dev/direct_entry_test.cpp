// The direct scene entry: its schedule of guest calls and writes before the target frame, the
// guest functions it runs (seen by override stubs), its memory tools and its one-shot state.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "port/dev/direct/direct.h"
#include "port/dev/hooks.h"
#include "port/dev/traces.h"
#include "port/dev/versus.h"
#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/machine/system.h"
#include "runtime/mmio.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using orvex::u32;
using orvex::u64;
namespace fs = std::filesystem;

// What a guest function saw when the direct entry ran it.
struct Call {
    u32 function;
    u64 frame;
    u32 r4, r5, r6, r7, r15;
    u32 top_of_stack;  // the word at r15
    bool operator==(const Call&) const = default;
};
std::vector<Call> g_calls;
orvex::System* g_machine = nullptr;
void (*g_inside)() = nullptr;  // extra work of a stub (a nested vertical blank)

template <u32 Function>
void stub(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    u32 top = 0;
    if (ctx.r[15] >= 0x8c000000 && ctx.r[15] < 0x8d000000) std::memcpy(&top, g_machine->memory.ram.get() + (ctx.r[15] & 0xffffff), 4);
    g_calls.push_back({Function, g_machine->spg.frames(), ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ctx.r[15], top});
    // The function clobbers registers; the caller's context must come back whole.
    ctx.r[4] = 0xdeadbeef;
    ctx.r[15] -= 64;
    ctx.pc = Function;
    if (g_inside) g_inside();
    (void)mem;
}

constexpr u32 kFunctions[] = {0x8c079918, 0x8c081ce0, 0x8c0d6666, 0x8c0668e4,
                              0x8c0950cc, 0x8c0242c4, 0x8c0e9028, 0x8c079b32};

const char* const kVariables[] = {
    "TAVUN_PALETTE_DUMP_DIR", "TAVUN_PALETTE_DUMP_FRAMES", "TAVUN_PALETTE_LOAD", "TAVUN_PALETTE_LOAD_FRAME",
    "TAVUN_VRAM_DUMP_DIR", "TAVUN_VRAM_DUMP_FRAMES", "TAVUN_PRELOAD_UPLOADS", "TAVUN_PRELOAD_AT",
    "TAVUN_PRELOAD_BUDGET", "TAVUN_PRELOAD_WINDOW", "TAVUN_PRELOAD_FROM", "TAVUN_RESOURCE_SEED",
    "TAVUN_RESOURCE_SEED_AT", "TAVUN_RESOURCE_SEED_OFFSET", "TAVUN_RESOURCE_SEED_SIZE", "TAVUN_MODE_SEED",
    "TAVUN_MODE_SEED_EARLY", "TAVUN_DIRECT_TASK_REG", "TAVUN_DIRECT_TASK", "TAVUN_DIRECT_SCENE_CLEANUP",
    "TAVUN_DIRECT_SELECT", "TAVUN_DIRECT_SCENE_ENTRY", "TAVUN_DIRECT_LOADER", "TAVUN_DIRECT_NO_STEPS",
    "TAVUN_DIRECT_PREPARE_TEAMS", "TAVUN_DIRECT_TEXTURE_RESET", "TAVUN_DIRECT_FILE_ARENA_RESET",
    "TAVUN_VERSUS_SPEC", "TAVUN_ENTRY_TRACE"};

struct DirectSceneEntry : testing::Test {
    TempFolder dir;
    ScopedEnv env;
    orvex::System m;
    std::vector<std::pair<u32, orvex::sh4::GuestFn>> saved_overrides = orvex::sh4::function_overrides();
    tavun::direct::Inputs inputs;
    std::vector<std::array<std::uint8_t, 3>> prepared;

    DirectSceneEntry() {
        for (const char* name : kVariables) env.set(name, nullptr);
        tavun::hooks::begin_run();
        tavun_versus_init();
        tavun::direct::reset_for_tests();
        tavun::g_entry_dump_dir.clear();
        g_calls.clear();
        g_machine = &m;
        g_inside = nullptr;
        orvex::sh4::set_function_overrides({{kFunctions[0], stub<kFunctions[0]>}, {kFunctions[1], stub<kFunctions[1]>},
                                            {kFunctions[2], stub<kFunctions[2]>}, {kFunctions[3], stub<kFunctions[3]>},
                                            {kFunctions[4], stub<kFunctions[4]>}, {kFunctions[5], stub<kFunctions[5]>},
                                            {kFunctions[6], stub<kFunctions[6]>}, {kFunctions[7], stub<kFunctions[7]>}});
        m.ctx.r[4] = 0x44;
        m.ctx.r[15] = 0x8c0ff000;
        m.ctx.pc = 0x8c012340;
        inputs.prepare_teams = [this](orvex::mem::DcMemory&, const std::array<std::uint8_t, 3>& a,
                                      const std::array<std::uint8_t, 3>& b) {
            prepared.push_back(a);
            prepared.push_back(b);
            return true;
        };
    }
    ~DirectSceneEntry() override {
        orvex::sh4::set_function_overrides(saved_overrides);
        tavun::direct::reset_for_tests();
        g_machine = nullptr;
    }

    // Runs the step at each frame from `first` to `last`; answers what it printed.
    std::vector<std::string> frames(u64 first, u64 last) {
        testing::internal::CaptureStderr();
        for (u64 f = first; f <= last; ++f) {
            m.spg.state.frames = f;
            tavun::direct::step(m, inputs);
        }
        std::istringstream text(testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    u32 ram32(u32 a) const {
        u32 v;
        std::memcpy(&v, m.memory.ram.get() + (a & 0xffffff), 4);
        return v;
    }
    std::uint8_t ram8(u32 a) const { return m.memory.ram[a & 0xffffff]; }
};

TEST_F(DirectSceneEntry, TheScheduleForFrame2000WithEverySwitch) {
    for (const char* name : {"TAVUN_MODE_SEED", "TAVUN_DIRECT_TASK_REG", "TAVUN_DIRECT_SCENE_CLEANUP", "TAVUN_DIRECT_SELECT",
                             "TAVUN_DIRECT_LOADER", "TAVUN_DIRECT_PREPARE_TEAMS", "TAVUN_DIRECT_TEXTURE_RESET",
                             "TAVUN_DIRECT_FILE_ARENA_RESET"}) {
        env.set(name, "1");
    }
    env.set("TAVUN_DIRECT_TASK", "2");
    env.set("TAVUN_DIRECT_SCENE_ENTRY", "2");
    inputs.entry_at = 2000;
    const std::vector<std::string> expected = {
        "direct entry: scene entry 0x02010300 at frame 600",
        "direct entry: scene entry 2nd call at frame 629",
        "direct entry: scene task registered at frame 650",
        "direct entry: task lists cleared at frame 710",
        "direct entry: guest scene cancellation requested at frame 800",
        "direct entry: scene step 0300 at frame 800",
        "direct entry: resource loader registered at frame 900",
        "direct entry: teams seeded at frame 900",
        "direct entry: selection constructor at frame 1000",
        "direct entry: scene step 0301 at frame 1100",
        "direct entry: scene step 0302 at frame 1400",
        "direct entry: team ID/color/variant committed at frame 2000",
        "direct entry: run_guest 0x8C0CA038 at frame 2000",
        "direct entry: guest texture pool released at frame 2000",
        "direct entry: guest file arena override cleared at frame 2000",
        "direct entry: returned, scene 02010300",
        "direct task: tick at frame 2040",
        "mode seed at frame 2100",
        "direct task: tick at frame 2100",
        "direct task: tick at frame 2160",
        "direct task: tick at frame 2220",
        "direct task: tick at frame 2280",
    };
    EXPECT_EQ(frames(0, 2400), expected);

    // The calls the schedule made, with their registers and pushed words.
    std::vector<Call> once;
    int ticks = 0;
    for (const Call& c : g_calls) {
        if (c.function == 0x8c081ce0 && c.frame > 2000) {
            ++ticks;
            continue;
        }
        once.push_back(c);
    }
    EXPECT_EQ(ticks, 300) << "frames 2001 to 2300";
    const u32 sp = 0x8c0ff000;
    const std::vector<Call> expected_calls = {
        {0x8c081ce0, 600, 0x8c18f444, 0x8c213c54, 0, 0, sp, 0},
        {0x8c081ce0, 629, 0x8c18f444, sp - 256 + 8, 0, 0, sp - 256, 0},
        {0x8c079918, 650, 0x8c081ce0, 0x8c111004, 9, 4, sp - 4, 0x8c18f4a0},
        {0x8c0d6666, 800, 0x44, 0, 0, 0, sp - 256, 0},
        {0x8c0950cc, 800, 0x300, 0, 0, 0, sp, 0},
        {0x8c079918, 900, 0x8c081ce0, 0x8c111004, 9, 4, sp - 4, 0},
        {0x8c0668e4, 1000, 0, 0, 0, 0, sp - 256, 0},
        {0x8c0950cc, 1100, 0x301, 0, 0, 0, sp, 0},
        {0x8c0950cc, 1400, 0x302, 0, 0, 0, sp, 0},
        {0x8c0242c4, 2000, 0x44, 0, 0, 0, sp - 256, 0},
        {0x8c0e9028, 2000, 0x44, 0, 0, 0, sp - 256, 0},
        {0x8c079b32, 2000, 0x8c0ca038, 0x8c213c54, 0, 0, sp, 0},
    };
    EXPECT_EQ(once, expected_calls);
    EXPECT_EQ(m.ctx.r[4], 0x44u) << "the context comes back after every call";
    EXPECT_EQ(m.ctx.r[15], sp);
    EXPECT_EQ(m.ctx.pc, 0x8c012340u);

    // What it wrote: the teams, the mode words, the prepared task record, the cleared lists.
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[0], (std::array<std::uint8_t, 3>{0, 1, 2}));
    EXPECT_EQ(prepared[1], (std::array<std::uint8_t, 3>{7, 6, 9}));
    EXPECT_EQ(ram8(0x8c27cbae), 1);
    EXPECT_EQ(ram8(0x8c27cda6), 2);
    EXPECT_EQ(ram8(0x8c27cea8), 0x80);
    EXPECT_EQ(ram8(0x8c27cdc6), 2);
    EXPECT_EQ(ram8(0x8c369956), 5);
    EXPECT_EQ(ram8(0x8c18f1fe), 10);
    EXPECT_EQ(ram32(0x8c27ca88), 0x300u);
    EXPECT_EQ(ram32(0x8c27ca7c), 0x520000u);
    EXPECT_EQ(ram32(0x8c27cb5c), 0x100u) << "the mode seed at 2100 came after the team seed";
    EXPECT_EQ(ram32(0x8c27cb84), 6670u);
    EXPECT_EQ(ram32(0x8c18f460 + 0x3c), 0x8c0d8084u);
    EXPECT_EQ(ram32(0x8c18f4a8), 0x807fcu);

    // One-shot: a restart in the same process never enters again.
    g_calls.clear();
    EXPECT_TRUE(frames(2000, 2000).size() <= 1u);
    for (const Call& c : g_calls) EXPECT_NE(c.function, 0x8c079b32u);
}

TEST_F(DirectSceneEntry, ThresholdsBelowTheStepsOffsets) {
    env.set("TAVUN_DIRECT_TASK_REG", "");
    env.set("TAVUN_DIRECT_TASK", "1");
    env.set("TAVUN_DIRECT_SCENE_ENTRY", "1");
    inputs.entry_at = 1350;
    const auto lines = frames(0, 1350);
    // No task registration below 1351, no task ticks or scene entry below 1401, no team seed below
    // 1600; the lists are still cleared at N - 1290, the scene steps run, the entry fires.
    EXPECT_EQ(lines.front(), "direct entry: task lists cleared at frame 60");
    EXPECT_EQ(lines[1], "direct entry: scene step 0300 at frame 150");
    EXPECT_EQ(lines.back(), "direct entry: returned, scene 00000000");
    for (const Call& c : g_calls) EXPECT_NE(c.function, 0x8c081ce0u) << c.frame;
}

TEST_F(DirectSceneEntry, VersusHarnessOwnsTheMatchSetUpButTheHandlerIsStillSet) {
    const auto scenario = dir.path() / "scenario.txt";
    dir.write(scenario, "TAVUN_VERSUS_1\nteam 0 1 2 3 0 1 2 0\nteam 1 4 5 6 0 1 2 0\n");
    env.set("TAVUN_VERSUS_SPEC", scenario.c_str());
    env.set("TAVUN_VERSUS_OUT", dir.path().c_str());
    tavun_versus_init();
    ASSERT_TRUE(tavun_versus_active());
    env.set("TAVUN_DIRECT_TASK_REG", "");
    env.set("TAVUN_DIRECT_PREPARE_TEAMS", "");
    env.set("TAVUN_DIRECT_TEXTURE_RESET", "");
    inputs.entry_at = 1700;
    const std::vector<std::string> expected = {"direct entry: run_guest 0x8C0CA038 at frame 1700",
                                               "direct entry: returned, scene 00000000"};
    EXPECT_EQ(frames(0, 1700), expected);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].function, 0x8c079b32u);
    EXPECT_TRUE(prepared.empty());
    EXPECT_EQ(ram8(0x8c27cbae), 0) << "no team seed";
}

TEST_F(DirectSceneEntry, RefusedTeamsAndABlockedGateStopTheEntryForGood) {
    env.set("TAVUN_DIRECT_PREPARE_TEAMS", "");
    inputs.prepare_teams = [](auto&, auto&, auto&) { return false; };
    inputs.entry_at = 50;
    EXPECT_EQ(frames(50, 51), std::vector<std::string>{"direct entry: invalid teams; transition not scheduled"});
    EXPECT_TRUE(g_calls.empty());

    tavun::direct::reset_for_tests();
    env.set("TAVUN_DIRECT_PREPARE_TEAMS", nullptr);
    env.set("TAVUN_DIRECT_SCENE_CLEANUP", "");
    env.set("TAVUN_DIRECT_TASK", "2");
    std::memcpy(m.memory.ram.get() + 0x131e60, "\x01\0\0\0", 4);  // the arena is still in use
    inputs.entry_at = 1200;
    const auto lines = frames(999, 1202);
    const std::vector<std::string> expected = {
        "direct entry: cleanup gate blocked at frame 1000: backing=00000000 arena=00000001 state=0; refusing next entry",
        "direct task: tick at frame 1020", "direct task: tick at frame 1080", "direct task: tick at frame 1140",
        "direct task: tick at frame 1200",
        "direct entry: cleanup gate blocked at frame 1200: backing=00000000 arena=00000001 state=0; refusing next entry"};
    EXPECT_EQ(lines, expected) << "the ticks start the frame after the refusal; the gate is checked at N, no entry";
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front().frame, 1001u);
    EXPECT_EQ(g_calls.back().function, 0x8c081ce0u);
}

TEST_F(DirectSceneEntry, PaletteAndVideoMemoryRoundTrips) {
    orvex::mem::RegisterFile palette(0x005f9000, 1024);
    m.memory.map_mmio(0x005f9000, 0x005fa000, &palette);
    for (u32 i = 0; i < 1024; ++i) palette.regs[i] = i * 3 + 1;
    m.memory.vram[5] = 0x5a;
    env.set("TAVUN_PALETTE_DUMP_DIR", dir.path().c_str());
    env.set("TAVUN_PALETTE_DUMP_FRAMES", "7,,9");  // the empty piece is frame 0
    env.set("TAVUN_VRAM_DUMP_DIR", dir.path().c_str());
    env.set("TAVUN_VRAM_DUMP_FRAMES", "8");
    const auto lines = frames(0, 9);
    const std::string d = dir.path().string();
    EXPECT_EQ(lines, (std::vector<std::string>{"palette dump: " + d + "/palette-0.bin", "palette dump: " + d + "/palette-7.bin",
                                               "vram dump: " + d + "/vram-8.bin", "palette dump: " + d + "/palette-9.bin"}));
    const std::string dumped = TempFolder::read(dir.path() / "palette-7.bin");
    ASSERT_EQ(dumped.size(), 4096u);
    EXPECT_EQ(fs::file_size(dir.path() / "vram-8.bin"), 8u << 20);
    EXPECT_EQ(TempFolder::read(dir.path() / "vram-8.bin")[5], 0x5a);

    // Loaded back at its frame: only the whole words of a short file.
    for (u32& r : palette.regs) r = 0;
    dir.write(dir.path() / "short.bin", dumped.substr(0, 4 * 3 + 2));
    env.set("TAVUN_PALETTE_LOAD", (dir.path() / "short.bin").c_str());
    env.set("TAVUN_PALETTE_LOAD_FRAME", "0x10");
    EXPECT_EQ(frames(16, 16), std::vector<std::string>{"palette load: " + d + "/short.bin at frame 16"});
    EXPECT_EQ(palette.regs[2], 7u);
    EXPECT_EQ(palette.regs[3], 0u);
}

TEST_F(DirectSceneEntry, UploadRecordsFromTheEntryTraceArePreloaded) {
    // The entry trace records two uploads at frames 100 and 700.
    const std::string records = (dir.path() / "uploads.bin").string();
    env.set("TAVUN_ENTRY_TRACE", (dir.path() / "entry.ndjson").c_str());
    env.set("TAVUN_UPLOAD_DUMP", records.c_str());
    tavun_install_entry_trace(m);
    for (u32 i = 0; i < 16; ++i) m.memory.ram[0x2000 + i] = std::uint8_t(0xa0 + i);
    m.ctx.r[4] = 0x1000;
    m.ctx.r[5] = 0x8c002000;
    m.ctx.r[6] = 16;
    m.spg.state.frames = 100;
    orvex::sh4::guest_call_hook(m.ctx, m.memory, tavun::kTextureUpload);
    m.ctx.r[4] = 0x3000;
    m.spg.state.frames = 700;  // outside the preload window
    orvex::sh4::guest_call_hook(m.ctx, m.memory, tavun::kTextureUpload);
    tavun::hooks::begin_run();
    std::fflush(nullptr);
    EXPECT_EQ(fs::file_size(records), 2 * (20 + 16u));

    env.set("TAVUN_PRELOAD_UPLOADS", records.c_str());
    env.set("TAVUN_PRELOAD_AT", "50");
    const auto lines = frames(50, 50);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 30), "preload: 1 records, 16 bytes, ");
    EXPECT_NE(lines[0].find(" ms at frame 50"), std::string::npos);
    EXPECT_EQ(m.memory.vram[0x1000], 0xa0);
    EXPECT_EQ(m.memory.vram[0x100f], 0xaf);
    EXPECT_EQ(m.memory.vram[0x3000], 0);
}

TEST_F(DirectSceneEntry, RamSeedIsClippedToTheEndOfRam) {
    dir.write(dir.path() / "seed.bin", std::string(64, 'z'));
    env.set("TAVUN_RESOURCE_SEED", (dir.path() / "seed.bin").c_str());
    env.set("TAVUN_RESOURCE_SEED_AT", "3");
    env.set("TAVUN_RESOURCE_SEED_OFFSET", "0xfffff0");
    env.set("TAVUN_RESOURCE_SEED_SIZE", "64");
    EXPECT_EQ(frames(3, 3), std::vector<std::string>{"resource seed: 16 bytes at frame 3"});
    EXPECT_EQ(m.memory.ram[0xffffff], 'z');
    EXPECT_EQ(m.memory.ram[0], 0) << "nothing wraps round";
}

TEST_F(DirectSceneEntry, OffWhileFramesAreResimulated) {
    env.set("TAVUN_MODE_SEED", "");
    inputs.entry_at = 10;
    inputs.resimulation = true;
    EXPECT_EQ(frames(0, 200), std::vector<std::string>{"direct entry: off while rollback or netplay re-simulates frames"});
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DirectSceneEntry, AVerticalBlankInsideAGuestFunctionRunsNoStepAgain) {
    env.set("TAVUN_DIRECT_SCENE_ENTRY", "3");
    inputs.entry_at = 1500;
    static DirectSceneEntry* self = nullptr;
    self = this;
    // The nested poll of a guest function reaches the next vertical blank.
    g_inside = [] {
        self->m.spg.state.frames = 101;
        tavun::direct::step(self->m, self->inputs);
        self->m.spg.state.frames = 100;
    };
    EXPECT_EQ(frames(100, 100), std::vector<std::string>{"direct entry: scene entry 0x02010300 at frame 100"});
    ASSERT_EQ(g_calls.size(), 2u) << "mode 3: two runs, and nothing from the nested blank";
    EXPECT_EQ(g_calls[1].r15, 0x8c0ff000u - 64 - 256) << "the second run starts from the first one's registers";
    EXPECT_EQ(g_calls[1].r5, g_calls[1].r15 + 8);
    EXPECT_EQ(m.ctx.r[15], 0x8c0ff000u);
}

TEST_F(DirectSceneEntry, PollsInsideTheEntrysGuestCallReachLaterBlanksButNoStepRunsTwice) {
    m.install();
    m.reset();
    m.ctx.r[15] = 0x8c0ff000;
    int blanks = 0;
    m.spg.on_vblank = [&] {
        ++blanks;
        tavun::direct::step(m, inputs);
    };
    // The handler setter runs for three frames' worth of cycles and polls.
    static orvex::System* machine = nullptr;
    machine = &m;
    g_inside = [] {
        machine->ctx.cycles += 12'000'000;
        orvex::sh4::deliver_irq(machine->ctx, machine->memory);
    };
    inputs.entry_at = 3;
    testing::internal::CaptureStderr();
    while (m.spg.frames() < 8) {
        m.ctx.cycles += 100'000;
        m.on_poll(m.ctx, m.memory);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_GE(blanks, 8);
    ASSERT_EQ(g_calls.size(), 1u) << printed;
    EXPECT_EQ(g_calls[0].frame, 3u);
    EXPECT_EQ(printed, "direct entry: run_guest 0x8C0CA038 at frame 3\ndirect entry: returned, scene 00000000\n");
}

}  // namespace
