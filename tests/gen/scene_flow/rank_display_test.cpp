// The rank display scene: its entries, wait and leave steps and release, and its task's loading
// and presentation programs frame by frame.
#include "gen/records/char_data.h"
#include "gen/records/libc.h"
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_12/rank_display_scene.h"
#include "gen/tavun_part_12/rank_display_task.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_flow;
namespace gs = game_state;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kSetScene = 0x8c0950cc;
constexpr u32 kPlayersReset = 0x8c095854;
constexpr u32 kFlagsClear = 0x8c095750;
constexpr u32 kFlagsMark = 0x8c095800;
constexpr u32 kShortReset = 0x8c0db304;
constexpr u32 kLongReset = 0x8c0db380;
constexpr u32 kTaskReset = 0x8c079850;
constexpr u32 kSoundsStop = 0x8c0a0906;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kName = 0x8c07a156;
constexpr u32 kFill = 0x8c010978;
constexpr u32 kQueue = 0x8c07a118;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kRestoreHandler = 0x8c079b50;
constexpr u32 kRelease = 0x8c0d9bdc;
constexpr u32 kStateReset = 0x8c0d9e30;
constexpr u32 kFreeBlock = 0x8c0beb70;
constexpr u32 kTexturesRelease = 0x8c012928;
constexpr u32 kGroupsRelease = 0x8c060e54;
constexpr u32 kHeldRelease = 0x8c0bec9c;
constexpr u32 kRamp = 0x8c061084;
constexpr u32 kLoadFile = 0x8c0bd75e;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kTextureEntry = 0x8c0129c0;
constexpr u32 kSetRegister = 0x8c091f22;
constexpr u32 kSetIdle = 0x8c091e82;
constexpr u32 kSlotsReset = 0x8c0a9cb8;
constexpr u32 kHeldForget = 0x8c0beb96;
constexpr u32 kElementsReset = 0x8c060b48;
constexpr u32 kDataSet = 0x8c0bebca;
constexpr u32 kGroupRegister = 0x8c060d00;
constexpr u32 kRecordsInit = 0x8c060ff2;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kFinished = 0x8c06175a;
constexpr u32 kElementsInit = 0x8c061388;
constexpr u32 kMoveWords = 0x8c0fc500;

class RankDisplay : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kPlayersReset, kFlagsClear, kFlagsMark, kShortReset, kLongReset, kTaskReset, kSoundsStop,
                      kCreate, kName, kFill, kQueue, kSetHandler, kRestoreHandler, kStateReset, kFreeBlock,
                      kTexturesRelease, kGroupsRelease, kHeldRelease, kRamp, kLoadFile, kUnpack, kTextureEntry,
                      kSetRegister, kSetIdle, kSlotsReset, kHeldForget, kElementsReset, kDataSet, kGroupRegister,
                      kRecordsInit, kStart, kFinished, kElementsInit})
            stubs.stub(t);
        stubs.allow(kSetScene);
        stubs.allow(kMoveWords);
    }
    // Arguments r4-r6 of every call to `target`.
    std::vector<std::array<u32, 3>> args(u32 target) const {
        std::vector<std::array<u32, 3>> out;
        for (const StubCall& c : stubs.calls_to(target)) out.push_back({c.r[0], c.r[1], c.r[2]});
        return out;
    }
    void frame(sh4::GuestFn fn) {
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(call(fn, kTask));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
};

TEST_F(RankDisplay, EntriesResetStartTheTaskAndQueueTheNextProgram) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 self;
        u16 scene_before;
        u32 queued;  // 0: nothing queued
    };
    const Case cases[] = {
        {"after scene 5", fn_8c0d95bc, 0x8c0d95bc, 5, 0x8c0eab7c},
        {"after scene 258", fn_8c0d95bc, 0x8c0d95bc, 258, 0x8c0a5ec8},
        {"without scene change", fn_8c0d9520, 0x8c0d9520, 258, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(gs::kScene, c.scene_before);
        mem.put16(gs::kScenePrevious, 0x77);
        mem.put8(kRankDisplayStep, 9);
        mem.put8(kRankDisplayDone, 1);
        frame(c.fn);
        const u32 s = c.self;
        Calls want = {{kPlayersReset, s + 0x14}};
        if (c.queued) want.push_back({kFlagsClear, s + 0x1c});
        want.insert(want.end(), {{kShortReset, s + 0x24}, {kTaskReset, s + 0x2c}, {kSoundsStop, s + 0x34},
                                 {kCreate, s + 0x48}, {kName, s + 0x50}, {kFill, s + 0x58}});
        if (c.queued) want.push_back({kQueue, s + 0x68});
        want.push_back({kSetHandler, s + 0x70});
        EXPECT_EQ(call_order(), want);
        const StubCall create = stubs.calls_to(kCreate)[0];
        EXPECT_EQ((std::array<u32, 4>{create.r[0], create.r[1], create.r[2], create.r[3]}),
                  (std::array<u32, 4>{0x8c0d971c, kRankTaskName, kRankTaskList, 4}));
        EXPECT_EQ(create.stack[0], 0u);
        EXPECT_EQ(args(kName)[0][0], kRankSceneName);
        EXPECT_EQ(args(kFill)[0], (std::array<u32, 3>{0, 0, 0}));
        if (c.queued) EXPECT_EQ(args(kQueue)[0][0], c.queued);
        EXPECT_EQ(args(kSetHandler)[0][0], 0x8c0d96a0u);
        EXPECT_EQ(args(kSetHandler)[0][1], kTask);
        // The scene: 259 with the old number kept as the previous one, or untouched.
        EXPECT_EQ(mem.get16(gs::kScene), c.queued ? 259u : c.scene_before);
        EXPECT_EQ(mem.get16(gs::kScenePrevious), c.queued ? c.scene_before : 0x77u);
        EXPECT_EQ(mem.get8(kRankDisplayStep), 0u);
        EXPECT_EQ(mem.get8(kRankDisplayDone), 0u);
        const std::vector<StoreRecord> stores = global_stores();
        const std::vector<StoreRecord> tail(stores.end() - 2, stores.end());
        EXPECT_EQ(tail, (std::vector<StoreRecord>{{kRankDisplayStep, 1, 0, s}, {kRankDisplayDone, 1, 0, s}}));
    }
}

TEST_F(RankDisplay, WaitStepLeavesOnceTheTaskIsDone) {
    mem.put8(kRankDisplayDone, 0);
    frame(fn_8c0d96a0);
    EXPECT_TRUE(stubs.calls.empty());
    mem.put8(kRankDisplayDone, 1);
    frame(fn_8c0d96a0);
    EXPECT_EQ(call_order(), (Calls{{kFlagsMark, 0x8c0d96b4}, {kSetHandler, 0x8c0d96bc}}));
    EXPECT_EQ(args(kSetHandler)[0][0], 0x8c0d96c6u);
    EXPECT_EQ(args(kSetHandler)[0][1], kTask);
}

TEST_F(RankDisplay, LeaveStepAndRelease) {
    stubs.allow(kRelease);
    mem.put8(gs::kSceneGate, 0);
    frame(fn_8c0d96c6);
    EXPECT_EQ(call_order(), (Calls{{kLongReset, 0x8c0d96f4},
                                   {kFreeBlock, 0x8c0d9bf0},
                                   {kFreeBlock, 0x8c0d9bf8},
                                   {kTexturesRelease, 0x8c0d9c00},
                                   {kGroupsRelease, 0x8c0d9c08},
                                   {kHeldRelease, 0x8c0d9c10},
                                   {kStateReset, 0x8c0d9704},
                                   {kRestoreHandler, 0x8c0d970c}}));
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{gs::kSceneGate, 1, 0xff, 0x8c0d96c6}}));
    EXPECT_EQ(stubs.calls_to(kFreeBlock)[0].r[0], kRankDisplayBlocks);
    EXPECT_EQ(stubs.calls_to(kFreeBlock)[1].r[0], kRankDisplayBlocks + 4);
    EXPECT_EQ(args(kTexturesRelease)[0][0], kRankDisplayTextureSet);
    EXPECT_EQ(args(kRestoreHandler)[0][0], kTask);
}

class RankDisplayLoading : public RankDisplay {
protected:
    void SetUp() override {
        RankDisplay::SetUp();
        mem.put32(kRankDisplayFiles, 0x8c140000);
        mem.put32(kRankDisplayFiles + 4, 0x8c140010);
        mem.put32(kRankStepValue, 0x3c23d70a);  // 0.01f
        mem.put32(char_data::kHeldBlocks, 0x8c500000);
        mem.put8(kRankDisplayStep, 0);
    }
};

TEST_F(RankDisplayLoading, StepsFrameByFrame) {
    stubs.script(kLoadFile, {returns(0x8c410000), returns(0x8c420000)});
    stubs.script(kUnpack, {returns(0x8c430000), returns(0x8c440000)});
    // Frame 1: steps 0, 1 and 2 in one call.
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kRamp, 0x8c0d9740},
                                   {kLoadFile, 0x8c0d9760},
                                   {kUnpack, 0x8c0d9768},
                                   {kFreeBlock, 0x8c0d9770},
                                   {kLoadFile, 0x8c0d9760},
                                   {kUnpack, 0x8c0d9768},
                                   {kFreeBlock, 0x8c0d9770},
                                   {kTextureEntry, 0x8c0d97a0},
                                   {kTextureEntry, 0x8c0d97a0}}));
    const StubCall ramp = stubs.calls_to(kRamp)[0];
    EXPECT_EQ(ramp.r[0], 1u);
    EXPECT_EQ(ramp.r[1], 100u);
    EXPECT_EQ(ramp.fr[0], 0.0f);
    EXPECT_EQ(ramp.fr[1], 0.01f);
    EXPECT_EQ(stubs.calls_to(kLoadFile)[0].r[0], 0x8c140000u);
    EXPECT_EQ(stubs.calls_to(kLoadFile)[1].r[0], 0x8c140010u);
    EXPECT_EQ(stubs.calls_to(kUnpack)[1].r[0], 0x8c420000u);
    const u32 local = kStackTop - 16;
    EXPECT_EQ(stubs.calls_to(kFreeBlock)[0].r[0], local);
    EXPECT_EQ(mem.get32(kRankDisplayBlocks), 0x8c430000u);
    EXPECT_EQ(mem.get32(kRankDisplayBlocks + 4), 0x8c440000u);
    const auto entries = stubs.calls_to(kTextureEntry);
    for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i].r[0], kRankDisplayTextures + 12 * i);
        EXPECT_EQ(entries[i].r[1], 0x8c430000u + 0x10000 * i);
        EXPECT_EQ(entries[i].r[2], 16 + i);
        EXPECT_EQ(entries[i].r[3], 0x40800000u);
    }
    EXPECT_EQ(mem.get8(kRankDisplayStep), 2u);
    // Frame 2: step 2 again; frame 3: the texture set is registered.
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kTextureEntry, 0x8c0d97a0}, {kTextureEntry, 0x8c0d97a0}}));
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kSetRegister, 0x8c0d97c0}}));
    EXPECT_EQ(args(kSetRegister)[0][0], kRankDisplayTextureSet);
    EXPECT_EQ(mem.get8(kRankDisplayStep), 4u);
    // Frames 4 and 5: the texture load is in progress, then done.
    stubs.script(kSetIdle, {returns(0), returns(1)});
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kSetIdle, 0x8c0d97d0}}));
    EXPECT_EQ(mem.get8(kRankDisplayStep), 4u);
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kSetIdle, 0x8c0d97d0},
                                   {kFreeBlock, 0x8c0d97dc},
                                   {kFreeBlock, 0x8c0d97e4},
                                   {kSlotsReset, 0x8c0d97f0},
                                   {kHeldForget, 0x8c0d97f8},
                                   {kElementsReset, 0x8c0d9800}}));
    EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kRankDisplayStep, 1, 5, 0x8c0d971c}}));
    // Frames 6 and 7: the data set is pending (only the low 16 bits count), then complete.
    stubs.script(kDataSet, {returns(0x10000), returns(1)});
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kDataSet, 0x8c0d9810}}));
    EXPECT_EQ(args(kDataSet)[0][0], kRankDisplayDataSet);
    EXPECT_EQ(args(kDataSet)[0][1], 1u);
    frame(fn_8c0d971c);
    EXPECT_EQ(call_order(), (Calls{{kDataSet, 0x8c0d9810},
                                   {kGroupRegister, 0x8c0d9820},
                                   {kHeldForget, 0x8c0d9828},
                                   {kSetHandler, 0x8c0d9834}}));
    const StubCall group = stubs.calls_to(kGroupRegister)[0];
    EXPECT_EQ((std::array<u32, 5>{group.r[0], group.r[1], group.r[2], group.r[3], group.stack[0]}),
              (std::array<u32, 5>{0x8c500000, 0, kRankDisplayTextureSet, 0, 0}));
    EXPECT_EQ(args(kSetHandler)[0][0], 0x8c0d992au);
    EXPECT_EQ(args(kSetHandler)[0][1], kTask);
    EXPECT_EQ(mem.get8(kRankDisplayStep), 0u);
    // Any other step does nothing.
    mem.put8(kRankDisplayStep, 6);
    frame(fn_8c0d971c);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(global_stores().empty());
}

TEST_F(RankDisplayLoading, FailedFileLoadIsNotUnpacked) {
    stubs.script(kLoadFile, {returns(0), returns(0x8c420000)});
    stubs.script(kUnpack, {returns(0x8c440000)});
    mem.put32(kRankDisplayBlocks, 0x12345678);
    frame(fn_8c0d971c);
    EXPECT_EQ(stubs.calls_to(kUnpack).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kFreeBlock).size(), 1u);
    EXPECT_EQ(mem.get32(kRankDisplayBlocks), 0u);
    EXPECT_EQ(mem.get32(kRankDisplayBlocks + 4), 0x8c440000u);
}

class RankDisplayPresentation : public RankDisplay {
protected:
    void SetUp() override {
        RankDisplay::SetUp();
        // The block move's entry tables come with the program image.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 i = 0; i < kRankElementCount; ++i) {
            mem.put32(kRankElementsA + 4 * i, 100 + i);
            mem.put32(kRankElementsB + 4 * i, 200 + i);
        }
        mem.put8(kRankDisplayStep, 0);
        mem.put8(kRankDisplayDone, 0);
    }
};

TEST_F(RankDisplayPresentation, ShowsTheSequenceForTheEntries) {
    struct Case {
        u8 entry1, entry2;
    };
    for (const Case c : {Case{0, 0}, Case{3, 10}}) {
        SCOPED_TRACE(int(c.entry1));
        mem.put8(kRankDisplayStep, 0);
        mem.put8(kRankDisplayDone, 0);
        mem.put8(kRankEntry1, c.entry1);
        mem.put8(kRankEntry2, c.entry2);
        std::vector<u32> started, fills, steps;
        for (int n = 0; n < 8; ++n) {
            frame(fn_8c0d992a);
            for (const auto& a : args(kStart)) {
                started.push_back(a[0]);
                EXPECT_EQ(a[1], 1u);
                EXPECT_EQ(a[2], 0u);
            }
            for (const auto& a : args(kFill)) fills.push_back(a[0]);
            steps.push_back(mem.get8(kRankDisplayStep));
        }
        EXPECT_EQ(started, (std::vector<u32>{24, 100u + c.entry1, 25, 11, 200u + c.entry2, 12}));
        EXPECT_EQ(fills, (std::vector<u32>{0xffffff, 0, 0xffffff, 0}));
        EXPECT_EQ(steps, (std::vector<u32>{1, 3, 5, 17, 19, 21, 32, 32}));
        EXPECT_EQ(mem.get8(kRankDisplayDone), 1u);
        // The last frame only stores the done byte again.
        EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kRankDisplayDone, 1, 1, 0x8c0d992a}}));
    }
}

TEST_F(RankDisplayPresentation, WaitsForEachElement) {
    struct Case {
        u8 step;
        u32 element;
        u32 tested_at;
        u32 next_step;  // after a finished element
        Calls finished_calls;
    };
    const Case cases[] = {
        {1, 24, 0x8c0d9980, 3, {{kFinished, 0x8c0d9980}, {kElementsInit, 0x8c0d9988}, {kStart, 0x8c0d9990}}},
        {5, 25, 0x8c0d99b0, 17,
         {{kFinished, 0x8c0d99b0}, {kElementsInit, 0x8c0d99b8}, {kFill, 0x8c0d99c0}, {kFill, 0x8c0d99c8},
          {kRecordsInit, 0x8c0d99d0}, {kStart, 0x8c0d99d8}}},
        {21, 12, 0x8c0d9a10, 32, {{kFinished, 0x8c0d9a10}, {kFill, 0x8c0d9a18}, {kElementsInit, 0x8c0d9a20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        stubs.script(kFinished, {returns(0), returns(1)});
        mem.put8(kRankDisplayStep, c.step);
        frame(fn_8c0d992a);
        EXPECT_EQ(call_order(), (Calls{{kFinished, c.tested_at}}));
        EXPECT_EQ(args(kFinished)[0][0], c.element);
        EXPECT_EQ(mem.get8(kRankDisplayStep), c.step);
        frame(fn_8c0d992a);
        EXPECT_EQ(call_order(), c.finished_calls);
        EXPECT_EQ(mem.get8(kRankDisplayStep), c.next_step);
    }
}

}  // namespace
}  // namespace orvex::gen::test
