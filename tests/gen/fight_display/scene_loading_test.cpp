// Staged fight-scene loading: the calls each stage makes (in order, with their arguments), the
// stage left and the result; the release; the preload scene's three steps and its task.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gen/records/char_data.h"
#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/scene_loading.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;

constexpr u32 kSlotsReset = 0x8c0a9cb8;
constexpr u32 kHeldForget = 0x8c0beb96;
constexpr u32 kDataSet = 0x8c0bebca;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kHeldRelease = 0x8c0bec9c;
constexpr u32 kTextureRecord = 0x8c0129c0;
constexpr u32 kSetLoad = 0x8c091f22;
constexpr u32 kSetReady = 0x8c091e82;
constexpr u32 kBlockRelease = 0x8c0beb70;
constexpr u32 kGroupRegister = 0x8c060bf8;
constexpr u32 kTexturesRelease = 0x8c012928;
constexpr u32 kGroupsRelease = 0x8c060e54;
constexpr u32 kLoading = 0x8c0a611c;
constexpr u32 kTask = 0x8c300000;

const std::map<u32, std::string> kNames = {
    {kSlotsReset, "slots"}, {kHeldForget, "forget"}, {kDataSet, "dataset"}, {kUnpack, "unpack"},
    {kHeldRelease, "release-held"}, {kTextureRecord, "record"}, {kSetLoad, "set-load"},
    {kSetReady, "set-ready"}, {kBlockRelease, "release-block"}, {kGroupRegister, "group"},
    {kTexturesRelease, "release-textures"}, {kGroupsRelease, "release-groups"},
    {0x8c079850, "tasks-reset"}, {0x8c0a0906, "sounds-stop"}, {0x8c010978, "black"},
    {0x8c0950cc, "scene"}, {0x8c095800, "dispatch-flags"}, {0x8c079918, "create"},
    {0x8c0db380, "long-reset"}, {kLoading, "loading"},
};

class SceneLoading : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSlotsReset, kHeldForget, kHeldRelease, kSetLoad, kBlockRelease, kGroupRegister,
                      kTexturesRelease, kGroupsRelease})
            stubs.stub(a);
        stubs.allow(kTextureRecord);
        stubs.allow(0x8c0a6326);
        StubResult unpack;  // block + 0x1000, or 0 for block 0x30
        unpack.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 0x8c600030 ? 0 : c.r[4] + 0x1000; };
        stubs.stub(kUnpack, unpack);
        for (u32 i = 0; i < 4; ++i) mem.put32(char_data::kHeldBlocks + 4 * i, 0x8c600000 + 0x10 * i);
    }
    // Each call as "name" with the arguments that matter.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const StubCall& c : stubs.calls) {
            std::string e = kNames.count(c.target) ? kNames.at(c.target) : "?";
            char arg[64];
            if (c.target == kDataSet || c.target == kTextureRecord) {
                std::snprintf(arg, sizeof arg, " %x %x", c.r[0], c.r[1]);
                e += arg;
            } else if (c.target == kUnpack || c.target == kBlockRelease || c.target == kSetLoad ||
                       c.target == kTexturesRelease || c.target == 0x8c0950cc) {
                std::snprintf(arg, sizeof arg, " %x", c.r[0]);
                e += arg;
            }
            out.push_back(e);
        }
        return out;
    }
    u32 load(u8 stage) {
        mem.put8(fd::kLoadStage, stage);
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0a611c));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(SceneLoading, EachStageDoesItsShare) {
    struct Case {
        const char* name;
        u8 stage;
        u32 dataset, ready;  // what the data-set loader and the texture-set test answer
        std::vector<std::string> events;
        u8 stage_after;
        u32 result;
    };
    const std::vector<Case> cases = {
        {"stage 0 resets and starts the packed reads", 0, 0x10000, 0,
         {"slots", "forget", "dataset 8c12be8c 4"}, 16, 0},
        {"stage 16 waits on the reads", 16, 0, 0, {"dataset 8c12be8c 4"}, 16, 0},
        {"stage 16 unpacks all four", 16, 1, 0,
         {"dataset 8c12be8c 4", "unpack 8c600000", "unpack 8c600010", "unpack 8c600020", "unpack 8c600030",
          "release-held"}, 32, 0},
        {"stage 32 fills the records and registers the set", 32, 0, 0,
         {"set-load 8c12b598"}, 34, 0},
        {"stage 33 registers the set", 33, 0, 0, {"set-load 8c12b598"}, 34, 0},
        {"stage 34 waits on the textures", 34, 0, 0, {"set-ready"}, 34, 0},
        {"stage 34 frees the unpacked blocks", 34, 0, 1,
         {"set-ready", "forget", "release-block 8c359fc4", "release-block 8c359fc8", "release-block 8c359fcc",
          "release-block 8c359fd0", "slots"}, 48, 0},
        {"stage 48 waits on the element file", 48, 0x30000, 0, {"dataset 8c12be9c 1"}, 48, 0},
        {"stage 48 registers group 2", 48, 0xffff0001, 0, {"dataset 8c12be9c 1", "group", "forget"}, 64, 0},
        {"stage 64 is done", 64, 0, 0, {}, 64, 1},
        {"unknown stage 17 changes nothing", 17, 1, 1, {}, 17, 0},
        {"unknown stage 255 changes nothing", 255, 1, 1, {}, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kDataSet, returns(c.dataset));
        stubs.stub(kSetReady, returns(c.ready));
        EXPECT_EQ(load(c.stage), c.result);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(mem.get8(fd::kLoadStage), c.stage_after);
    }
}

TEST_F(SceneLoading, UnpackedBlocksBecomeTextureRecords) {
    stubs.stub(kDataSet, returns(1));
    load(16);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(mem.get32(fd::kLoadBlocks + 4 * i), i == 3 ? 0u : 0x8c601000 + 0x10 * i);
    load(32);
    for (u32 i = 0; i < 4; ++i) {
        const u32 rec = fd::kTextureRecords + 12 * i;
        EXPECT_EQ(mem.get32(rec), i == 3 ? 0u : 0x8c601000 + 0x10 * i);  // a failed unpack leaves 0
        EXPECT_EQ(mem.get32(rec + 4), 0x40800000u);
        EXPECT_EQ(mem.get32(rec + 8), 11 + i);
    }
}

TEST_F(SceneLoading, ElementGroupGetsItsStackedArguments) {
    stubs.stub(kDataSet, returns(1));
    mem.put32(char_data::kHeldBlocks, 0x8c654320);
    load(48);
    const std::vector<StubCall> group = stubs.calls_to(kGroupRegister);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].r[0], 0x8c654320u);
    EXPECT_EQ(group[0].r[1], 0u);
    EXPECT_EQ(group[0].r[2], 0x8c12b598u);
    EXPECT_EQ(group[0].r[3], 0x8c12b5a0u);
    EXPECT_EQ(group[0].stack[0], 0x8c12b5b0u);
    EXPECT_EQ(group[0].stack[1], 2u);
    EXPECT_EQ(group[0].stack[2], 0u);
    EXPECT_TRUE(stubs.calls_to(kBlockRelease).empty());  // the group keeps the block
}

TEST_F(SceneLoading, ReleaseFreesBlocksTexturesAndGroups) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0a6326));
    EXPECT_EQ(events(), (std::vector<std::string>{"release-block 8c359fc4", "release-block 8c359fc8",
                                                  "release-block 8c359fcc", "release-block 8c359fd0",
                                                  "release-textures 8c12b598", "release-groups"}));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(SceneLoading, PreloadSceneEntersWaitsAndLeaves) {
    for (u32 a : {0x8c079850u, 0x8c0a0906u, 0x8c010978u, 0x8c0950ccu, 0x8c095800u, 0x8c079918u, 0x8c0db380u})
        stubs.stub(a);
    stubs.allow(0x8c079b32);
    stubs.allow(0x8c079b50);
    mem.put8(fd::kPreloadDone, 9);
    mem.put8(fd::kPreloadStep, 9);
    mem.put32(kTask + task::kSavedCallback, 0x8c0ea3ac);
    fill_registers();
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c0a5fd4));
    EXPECT_EQ(events(), (std::vector<std::string>{"tasks-reset", "sounds-stop", "black", "scene 304",
                                                  "dispatch-flags", "create"}));
    const StubCall black = stubs.calls_to(0x8c010978)[0];
    EXPECT_EQ(black.r[0] | black.r[1] | black.r[2], 0u);
    const StubCall create = stubs.calls_to(0x8c079918)[0];
    EXPECT_EQ(create.r[0], 0x8c0a60bcu);
    EXPECT_EQ(create.r[1], 0x8c1114b4u);
    EXPECT_EQ(create.r[2], 9u);
    EXPECT_EQ(create.r[3], 0u);
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(mem.get8(fd::kPreloadDone), 0);
    EXPECT_EQ(mem.get8(fd::kPreloadStep), 0);
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0a6064u);

    // Waits while nothing has set the done flag.
    for (int n = 0; n < 3; ++n) {
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0a6064));
    }
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0a6064u);
    mem.put8(fd::kPreloadDone, 1);
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c0a6064));
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0a6090u);

    stubs.calls.clear();
    fill_registers();
    ctx.r[4] = kTask;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0a6090));
    EXPECT_EQ(mem.get8(game_state::kSceneGate), 0xff);
    EXPECT_EQ(events(), (std::vector<std::string>{"long-reset", "release-held", "release-block 8c359fc4",
                                                  "release-block 8c359fc8", "release-block 8c359fcc",
                                                  "release-block 8c359fd0", "release-textures 8c12b598",
                                                  "release-groups"}));
    EXPECT_EQ(mem.get32(kTask + task::kCallback), 0x8c0ea3acu);  // the saved callback is back
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(SceneLoading, PreloadTaskRunsTheLoadingToItsEnd) {
    struct Case {
        const char* name;
        u8 step, stage;
        std::vector<u32> results;  // what the loading answers, frame by frame
        std::vector<u8> steps;     // the step after each frame
        u8 stage_after;
        u32 loads;
    };
    const Case cases[] = {
        {"step 0 clears the stage and loads", 0, 64, {0, 0, 1, 1}, {1, 1, 2, 2}, 0, 3},
        {"step 0 finishing at once goes to 2", 0, 9, {1}, {2}, 0, 1},
        {"step 1 loads", 1, 40, {0, 1}, {1, 2}, 40, 2},
        {"step 2 does nothing", 2, 40, {1, 1}, {2, 2}, 40, 0},
        {"unknown step does nothing", 7, 40, {1}, {7}, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(fd::kPreloadStep, c.step);
        mem.put8(fd::kLoadStage, c.stage);
        stubs.calls.clear();
        for (std::size_t n = 0; n < c.results.size(); ++n) {
            stubs.stub(kLoading, returns(c.results[n]));
            ctx.r[4] = kTask;
            ASSERT_TRUE(run(fn_8c0a60bc));
            EXPECT_EQ(mem.get8(fd::kPreloadStep), c.steps[n]);
        }
        EXPECT_EQ(mem.get8(fd::kLoadStage), c.stage_after);
        EXPECT_EQ(stubs.calls_to(kLoading).size(), c.loads);
    }
}

}  // namespace
}  // namespace orvex::gen::test
