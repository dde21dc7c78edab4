// The scene teardown task over one or more frames: its phases, the budget stops, the package
// still being streamed, the final cells; the start and the scene selector byte.
#include "gen/records/scene_stream.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene_teardown.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kBudget = 0x8c0d8f18;
constexpr u32 kUnpackStop = 0x8c0ec3b6;
constexpr u32 kLoaderReset = 0x8c0f3bf4;
constexpr u32 kClose = 0x8c0e9354;
constexpr u32 kPlayerPackage = 0x8c0e9518;
constexpr u32 kPlayerDone = 0x8c0e9478;
constexpr u32 kPlayerStop = 0x8c0e9528;
constexpr u32 kPlayerArenaClear = 0x8c0e9028;
constexpr u32 kSegmentRelease = 0x8c0d9048;
constexpr u32 kHelpersRelease = 0x8c0c7488;
constexpr u32 kArenaShutdown = 0x8c0235d6;
constexpr u32 kHeapFree = 0x8c021a08;
constexpr u32 kGroupRelease = 0x8c0bea54;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kPackage = 0x8c400000;
constexpr u32 kScene = 4;

class SceneTeardown : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kUnpackStop, kLoaderReset, kClose, kPlayerStop, kPlayerArenaClear, kSegmentRelease,
                      kHelpersRelease, kArenaShutdown, kHeapFree, kGroupRelease, kDelete, kArenaFree})
            stubs.stub(t);
        stubs.stub(kBudget, returns(0));
        stubs.stub(kPlayerPackage, returns(0));
        stubs.stub(kPlayerDone, returns(1));
        for (u32 t : {0x8c0d77a4, 0x8c0d7836, 0x8c0d77f6}) stubs.allow(t);
        mem.put32(kTask + task::kData, kWork);
        mem.put16(kSceneNumber, kScene);
        mem.put32(kFrameBudgetTicks, 10312);
        mem.put32(kScenePackage, kPackage);
        mem.put16(kPackage + kPackageSegmentCount, 3);
        mem.put32(kSegmentPairs, 0x8c410000);
        mem.put32(kScenePackageSource, 0x8c420000);
        mem.put32(kSceneHeapBlock, 0x8c200000);
        mem.put32(kStreamHandle, 0x8c2c0000);
        for (u32 cell : {kSegmentUnpackIndex, kTextureSetupIndex, kSegmentReadIndex}) mem.put16(cell, 2);
        work(1, 0, 0);
    }
    void work(u8 phase, u16 end, u16 next) {
        mem.put16(kWork + 0, end);
        mem.put16(kWork + 2, next);
        mem.put8(kWork + 4, phase);
    }
    void frame() {
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d9134, kTask));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    std::vector<u32> segments_released() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kSegmentRelease)) out.push_back(c.r[0]);
        return out;
    }
};

TEST_F(SceneTeardown, AllPhasesInOneFrame) {
    mem.put8(kHasStreamFile + kScene, 1);
    mem.put8(kSegmentReadPending, 1);
    mem.put8(kSceneFlags + kScene, 0x0a);
    mem.put32(kPackage + 20, 1);
    frame();
    EXPECT_EQ(call_order(),
              (Calls{{kUnpackStop, 0x8c0d9170}, {kLoaderReset, 0x8c0d9178}, {kClose, 0x8c0d9184},
                     {kClose, 0x8c0d9190}, {kBudget, 0x8c0d91a0}, {kArenaFree, 0x8c0d77bc},
                     {kPlayerPackage, 0x8c0d91c0}, {kHelpersRelease, 0x8c0d91f0}, {kArenaFree, 0x8c0d77bc},
                     {kArenaFree, 0x8c0d77bc}, {kBudget, 0x8c0d9218}, {kSegmentRelease, 0x8c0d9240},
                     {kBudget, 0x8c0d9248}, {kSegmentRelease, 0x8c0d9240}, {kBudget, 0x8c0d9248},
                     {kSegmentRelease, 0x8c0d9240}, {kBudget, 0x8c0d9248}, {kArenaShutdown, 0x8c0d9270},
                     {kHeapFree, 0x8c0d9278}, {kHelpersRelease, 0x8c0d9290}, {kGroupRelease, 0x8c0d92a8},
                     {kDelete, 0x8c0d92e0}, {kPlayerArenaClear, 0x8c0d92e8}}));
    EXPECT_EQ(stubs.calls_to(kClose)[0].r[0], kStreamHandle);
    EXPECT_EQ(stubs.calls_to(kClose)[1].r[0], kStreamFile);
    EXPECT_EQ(segments_released(), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(stubs.calls_to(kHeapFree)[0].r[0], 0x8c200000u);
    EXPECT_EQ(stubs.calls_to(kGroupRelease)[0].r[0], 3u);
    EXPECT_EQ(stubs.calls_to(kDelete)[0].r[0], kTask);
    for (u32 cell : {kScenePackage, kScenePackageSource, kSegmentPairs, kSceneHeapBlock, kStreamHandle})
        EXPECT_EQ(mem.get32(cell), 0u);
    for (u32 cell : {kSegmentUnpackIndex, kTextureSetupIndex, kSegmentReadIndex}) EXPECT_EQ(mem.get16(cell), 0xffffu);
    EXPECT_EQ(mem.get8(kSegmentReadPending), 0u);
    EXPECT_EQ(mem.get8(kSceneSelectorByte), 5u);
    EXPECT_EQ(mem.get8(kWork + 4), 5u);
    EXPECT_EQ(mem.get16(kWork + 0), 3u);
}

TEST_F(SceneTeardown, BudgetStopsBetweenPhasesAndSegments) {
    // Spent after phase 1: the next frame starts at phase 2.
    stubs.script(kBudget, {returns(0xffffffff)});
    frame();
    EXPECT_EQ(mem.get8(kSceneSelectorByte), 2u);
    EXPECT_EQ(mem.get8(kWork + 4), 2u);
    // Phase 2, then segment 0, then spent after segment 1.
    stubs.script(kBudget, {returns(0), returns(0), returns(0xffffffff)});
    frame();
    EXPECT_EQ(segments_released(), (std::vector<u32>{0, 1}));
    EXPECT_EQ(mem.get8(kSceneSelectorByte), 3u);
    EXPECT_EQ(mem.get16(kWork + 2), 2u);
    EXPECT_TRUE(stubs.calls_to(kUnpackStop).empty());
    // The rest.
    stubs.stub(kBudget, returns(0));
    frame();
    EXPECT_EQ(segments_released(), (std::vector<u32>{2}));
    EXPECT_EQ(mem.get8(kSceneSelectorByte), 5u);
}

TEST_F(SceneTeardown, ShortCutsToTheFinalPhase) {
    struct Case {
        const char* what;
        u32 package;
        u32 player_block;
        u32 done;
        bool stops_player;
    };
    const Case cases[] = {
        {"no package", 0, 0, 1, false},
        {"package still streaming", kPackage, kPackage, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kSegmentPairs, 0x8c410000);
        mem.put32(kSceneHeapBlock, 0x8c200000);
        mem.put32(kScenePackage, c.package);
        stubs.stub(kPlayerPackage, returns(c.player_block));
        stubs.stub(kPlayerDone, returns(c.done));
        work(2, 0, 0);
        mem.put8(kSceneSelectorByte, 2);
        frame();
        EXPECT_TRUE(segments_released().empty());
        EXPECT_EQ(stubs.calls_to(kPlayerStop).size(), c.stops_player ? 1u : 0u);
        EXPECT_EQ(mem.get32(kScenePackage), 0u);
        EXPECT_EQ(mem.get32(kSegmentPairs), 0x8c410000u);  // left to the heap block's release
        EXPECT_EQ(mem.get16(kWork + 0), 0u);
        EXPECT_EQ(mem.get8(kSceneSelectorByte), 5u);
    }
}

TEST_F(SceneTeardown, UnknownPhaseRunsTheFinalPhase) {
    work(9, 3, 0);
    mem.put32(kSceneHeapBlock, 0);
    frame();
    EXPECT_EQ(call_order(), (Calls{{kDelete, 0x8c0d92e0}, {kPlayerArenaClear, 0x8c0d92e8}}));
    EXPECT_EQ(mem.get8(kSceneSelectorByte), 5u);
}

TEST_F(SceneTeardown, StartAndSelectorByte) {
    stubs.stub(kCreate, returns(kTask));
    mem.put32(kWork, 0xffffffff);
    mem.put16(kWork + 4, 0xffff);
    ASSERT_TRUE(call(fn_8c0d8b84));
    const StubCall create = stubs.calls_to(kCreate)[0];
    EXPECT_EQ((std::array<u32, 5>{create.r[0], create.r[1], create.r[2], create.r[3], create.stack[0]}),
              (std::array<u32, 5>{0x8c0d9134, 0x8c11278c, 250, 6, 0}));
    EXPECT_EQ(create.pr, 0x8c0d8ba0u);
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kWork + 2, 2, 0, 0x8c0d8b84},
                                                         {kWork + 4, 1, 1, 0x8c0d8b84},
                                                         {kWork + 0, 2, 0, 0x8c0d8b84},
                                                         {kSceneSelectorByte, 1, 1, 0x8c0d8b84}}));
    EXPECT_EQ(mem.get8(kWork + 5), 0xffu);
    ASSERT_TRUE(call(fn_8c0d93da));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(call(fn_8c0d93d0));
    EXPECT_EQ(mem.get8(kSceneSelectorByte), 0u);
    mem.put8(kSceneSelectorByte, 0x85);
    ASSERT_TRUE(call(fn_8c0d93da));
    EXPECT_EQ(ctx.r[0], 0xffffff85u);
}

}  // namespace
}  // namespace orvex::gen::test
