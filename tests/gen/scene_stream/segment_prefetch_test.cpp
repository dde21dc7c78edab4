// The prefetch task frame by frame (stream file and per-segment files), the next-segment pick,
// the unpack start and completion, the stream-file read and the module's entry points.
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_12/segment_prefetch.h"
#include "gen/tavun_part_12/stream_start.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kBudget = 0x8c0d8f18;
constexpr u32 kPoll = 0x8c0e921a;
constexpr u32 kReadFile = 0x8c0e9048;
constexpr u32 kReadAt = 0x8c0e9550;
constexpr u32 kPosition = 0x8c020660;
constexpr u32 kIdleTest = 0x8c0ebeda;
constexpr u32 kUnpackStart = 0x8c0ec244;
constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kClose = 0x8c0e9354;
constexpr u32 kHeapRelease = 0x8c0beb70;
constexpr u32 kUnpackerIdle = 0x8c0ebed0;
constexpr u32 kDisplayReset = 0x8c0d72d6;
constexpr u32 kPlayerDone = 0x8c0e9478;
constexpr u32 kPlayerArena = 0x8c0e8fe0;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kIndexLoad = 0x8c0d8460;
constexpr u32 kScan = 0x8c0d785a;
constexpr u32 kReset = 0x8c0d7a6c;
constexpr u32 kPackage = 0x8c400000;
constexpr u32 kPairs = 0x8c500000;
constexpr u32 kScene = 6;

class SegmentPrefetch : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        mem.put32(kScenePackage, kPackage);
        mem.put16(kPackage + kPackageSegmentCount, 8);
        mem.put32(kSegmentPairs, kPairs);
        mem.put32(kFrameBudgetTicks, 10312);
        mem.put16(kSceneNumber, kScene);
        mem.put16(kSegmentUnpackIndex, 0xffff);
        mem.put16(kSegmentReadIndex, 0xffff);
        for (u32 t : {0x8c0d7fe0, 0x8c0d82f0, 0x8c0d85ec, 0x8c0d8f68, 0x8c0d8670, 0x8c0d77a4}) stubs.allow(t);
        for (u32 t : {kArenaFree, kClose, kPosition}) stubs.stub(t);
        stubs.stub(kBudget, returns(0));
        stubs.stub(kIdleTest, returns(1));
        stubs.stub(kUnpackStart, returns(0x8c600000));
        stubs.stub(kReadAt, returns(0x8c610000));
    }
    void pairs(const std::vector<u16>& loads) {
        for (u32 i = 0; i < loads.size(); ++i) mem.put16(kPairs + 4 * i, loads[i]);
        mem.put16(kPairCount, u16(loads.size() - 1));
    }
};

TEST_F(SegmentPrefetch, NextSegment) {
    struct Case {
        const char* what;
        u16 cursor;
        u8 flags;
        u32 source, data, r0;
        u16 cursor_after;
    };
    const Case cases[] = {
        {"due", 0, 0, 0, 0, 5, 0},
        {"unpacked: the cursor moves on", 0, 0x40, 0, 0, 0xffffffff, 1},
        {"read started", 0, 0, 0x8c610000, 0, 0xffffffff, 0},
        {"unpack running", 0, 0, 0, 0x8c600000, 0xffffffff, 0},
        {"empty load side", 1, 0, 0, 0, 0xffffffff, 1},
        {"terminator", 2, 0, 0, 0, 0xffffffff, 2},
        {"past the table", 3, 0, 0, 0, 0xffffffff, 3},
    };
    pairs({5, 0xffff, 0xffff});
    mem.put16(kPairs + 12, 5);  // would name segment 5 if read past the terminator
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kPrefetchCursor, c.cursor);
        mem.put8(kSegmentFlags + 5, c.flags);
        mem.put32(kSegmentSource + 20, c.source);
        mem.put32(kSegmentData + 20, c.data);
        ASSERT_TRUE(call(fn_8c0d7fe0));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(kPrefetchCursor), c.cursor_after);
    }
}

TEST_F(SegmentPrefetch, UnpackStart) {
    struct Case {
        const char* what;
        u32 k;
        u32 idle, running_index, unpacked;
        u32 started;  // segment whose unpack starts, or -1
    };
    const Case cases[] = {
        {"segment 2", 2, 1, 0xffff, 0x8c600000, 2},
        {"first ended read", 0xffffffff, 1, 0xffff, 0x8c600000, 3},
        {"segment count", 8, 1, 0xffff, 0x8c600000, 0xffffffff},
        {"below -1", 0xfffffffe, 1, 0xffff, 0x8c600000, 0xffffffff},
        {"unpacker busy", 2, 0, 0xffff, 0x8c600000, 0xffffffff},
        {"unpack running", 2, 1, 1, 0x8c600000, 0xffffffff},
        {"no destination", 2, 1, 0xffff, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 k = 0; k < 8; ++k) {
            mem.put32(kSegmentSource + 4 * k, k >= 2 ? 0x8c610000 + k : 0);
            mem.put8(kSegmentReading + k, k == 2 && c.k != 2 ? 1 : 0);
            mem.put32(kSegmentData + 4 * k, 0);
            mem.put8(kSegmentFlags + k, 0x81);
            mem.put8(kSegmentUnpackBusy + k, 0);
        }
        mem.put16(kSegmentUnpackIndex, u16(c.running_index));
        stubs.stub(kIdleTest, returns(c.idle));
        stubs.stub(kUnpackStart, returns(c.unpacked));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d82f0, c.k));
        const auto starts = stubs.calls_to(kUnpackStart);
        if (c.started == 0xffffffff) {
            EXPECT_TRUE(starts.empty());
            continue;
        }
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ((std::array<u32, 4>{starts[0].r[0], starts[0].r[1], starts[0].r[2], starts[0].r[3]}),
                  (std::array<u32, 4>{0x8c610000 + c.started, 10312, kSceneArena, 0x8c0d8260}));
        EXPECT_EQ(mem.get32(kSegmentData + 4 * c.started), c.unpacked);
        EXPECT_EQ(mem.get8(kSegmentUnpackBusy + c.started), c.unpacked ? 1u : 0u);
        EXPECT_EQ(mem.get8(kSegmentFlags + c.started), c.unpacked ? 0x91u : 0x81u);
        EXPECT_EQ(mem.get16(kSegmentUnpackIndex), c.unpacked ? c.started : 0xffffu);
    }
}

TEST_F(SegmentPrefetch, UnpackCompletion) {
    struct Case {
        const char* what;
        u16 index;
        u8 busy;
        u32 source;
        u8 flags_after;
        bool freed;
    };
    const Case cases[] = {
        {"completes", 3, 1, 0x8c610000, 0xc1, true},
        {"source already gone", 3, 1, 0, 0xc1, false},
        {"not busy: only the cursor", 3, 0, 0x8c610000, 0x91, false},
        {"index reset meanwhile: only the cursor", 0xffff, 1, 0x8c610000, 0x91, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kSegmentUnpackIndex, c.index);
        mem.put8(kSegmentUnpackBusy + 3, c.busy);
        mem.put32(kSegmentSource + 12, c.source);
        mem.put8(kSegmentFlags + 3, 0x91);
        mem.put16(kPrefetchCursor, 4);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8260));
        EXPECT_EQ(mem.get16(kPrefetchCursor), 5u);
        EXPECT_EQ(mem.get8(kSegmentFlags + 3), c.flags_after);
        EXPECT_EQ(stubs.calls_to(kArenaFree).size(), c.freed ? 1u : 0u);
        if (c.freed) {
            EXPECT_EQ(stubs.calls_to(kArenaFree)[0].r[1], c.source);
            EXPECT_EQ(mem.get32(kSegmentSource + 12), 0u);
        }
        if (c.flags_after == 0xc1) EXPECT_EQ(mem.get16(kSegmentUnpackIndex), 0xffffu);
    }
}

TEST_F(SegmentPrefetch, ReadFromTheStreamFile) {
    constexpr u32 kExtent = kSegmentExtents + 8 * 4;
    mem.put32(kExtent + 0, 5000);    // length: 3 sectors
    mem.put32(kExtent + 4, 0x4001);  // offset: sector 9 (rounded up)
    mem.put32(kStreamFile, 0);
    ASSERT_TRUE(call(fn_8c0d85ec, kStreamFile, kExtent));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    mem.put32(kStreamFile, 0x8c2b0000);
    stubs.stub(kPosition, returns(4));
    ASSERT_TRUE(call(fn_8c0d85ec, kStreamFile, kExtent));
    EXPECT_EQ(ctx.r[0], 0x8c610000u);
    EXPECT_EQ(call_order(), (Calls{{kPosition, 0x8c0d8620}, {kReadAt, 0x8c0d8634}}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c2b0000u);
    EXPECT_EQ((std::array<u32, 3>{stubs.calls[1].r[0], stubs.calls[1].r[1], stubs.calls[1].r[2]}),
              (std::array<u32, 3>{kStreamFile, 5, 3}));
}

TEST_F(SegmentPrefetch, StreamFileSceneOverFrames) {
    mem.put8(kHasStreamFile + kScene, 1);
    mem.put32(kStreamFile, 0x8c2b0000);
    pairs({1, 0xffff});
    // Frame 1: segment 1's read starts, then the budget is spent.
    stubs.stub(kBudget, returns(0xffffffff));
    ASSERT_TRUE(call(fn_8c0d8084));
    EXPECT_EQ(call_order(), (Calls{{kPosition, 0x8c0d8620}, {kReadAt, 0x8c0d8634}, {kBudget, 0x8c0d8170}}));
    EXPECT_EQ(mem.get32(kSegmentSource + 4), 0x8c610000u);
    EXPECT_EQ(mem.get8(kSegmentReading + 1), 1u);
    EXPECT_EQ(mem.get8(kSegmentReadPending), 1u);
    EXPECT_EQ(mem.get16(kSegmentReadIndex), 1u);
    EXPECT_EQ(mem.get32(kStreamHandle), 0x8c2b0000u);
    // Frame 2: the read needs two more polls, ends, and the unpack starts; the task then stops
    // because an unpack is running.
    stubs.calls.clear();
    stubs.stub(kBudget, returns(0));
    stubs.script(kPoll, {returns(0), returns(1)});
    ASSERT_TRUE(call(fn_8c0d8084));
    EXPECT_EQ(call_order(), (Calls{{kPoll, 0x8c0d80bc}, {kBudget, 0x8c0d80c8}, {kPoll, 0x8c0d80bc},
                                   {kIdleTest, 0x8c0d8320}, {kUnpackStart, 0x8c0d83a0}}));
    EXPECT_EQ(stubs.calls[0].r[0], kStreamHandle);
    EXPECT_EQ(mem.get8(kSegmentReadPending), 0u);
    EXPECT_EQ(mem.get8(kSegmentReading + 1), 0u);
    EXPECT_EQ(mem.get16(kSegmentUnpackIndex), 1u);
    EXPECT_EQ(mem.get32(kSegmentData + 4), 0x8c600000u);
    EXPECT_EQ(mem.get32(kStreamHandle), 0x8c2b0000u);  // the stream file stays open
}

TEST_F(SegmentPrefetch, OwnFileRetriesTheOpenUntilTheBudgetIsSpent) {
    pairs({2, 0xffff});
    mem.put16(kPackage + kPackageRecordLength, 12);
    mem.put32(kPackage + kPackageRecordTable, 0x80);
    stubs.stub(kReadFile, returns(0));
    stubs.script(kBudget, {returns(0), returns(0), returns(0xffffffff)});
    ASSERT_TRUE(call(fn_8c0d8084));
    EXPECT_EQ(call_order(), (Calls{{kBudget, 0x8c0d813c}, {kReadFile, 0x8c0d8148}, {kBudget, 0x8c0d813c},
                                   {kReadFile, 0x8c0d8148}, {kBudget, 0x8c0d813c}}));
    EXPECT_EQ(stubs.calls[1].r[0], kPackage + 0x80 + 16 * 2 + 4);
    EXPECT_EQ(stubs.calls[1].r[1], kStreamHandle);
    EXPECT_EQ(mem.get8(kSegmentReadPending), 0u);
}

TEST_F(SegmentPrefetch, NothingWithoutAPackageOrASegmentDue) {
    mem.put32(kScenePackage, 0);
    ASSERT_TRUE(call(fn_8c0d8084));
    EXPECT_TRUE(stubs.calls.empty());
    mem.put32(kScenePackage, kPackage);
    pairs({0xffff});
    mem.put16(kSegmentReadIndex, 3);
    ASSERT_TRUE(call(fn_8c0d8084));
    EXPECT_EQ(mem.get16(kSegmentReadIndex), 0xffffu);
    EXPECT_TRUE(stubs.calls_to(kUnpackStart).empty());
}

TEST_F(SegmentPrefetch, EndOfASegmentRead) {
    struct Case {
        const char* what;
        u32 k, status;
        bool stream_scene;
        u32 handle;
        u32 r0;
        u32 handle_after;
        u32 source_after;
        Calls calls;
    };
    const Case cases[] = {
        {"negative segment", 0xffffffff, 1, true, 0x8c2b0000, 0xffffffff, 0x8c2b0000, 0x8c610000, {}},
        {"from the stream file", 3, 1, true, 0x8c2b0000, 1, 0x8c2b0000, 0x8c610000,
         {{kIdleTest, 0x8c0d8320}, {kUnpackStart, 0x8c0d83a0}}},
        {"failed read from the stream file", 3, 0xffffffff, true, 0x8c2b0000, 0, 0x8c2b0000, 0,
         {{kArenaFree, 0x8c0d77bc}, {kIdleTest, 0x8c0d8320}}},
        {"own file", 3, 0xffffffff, false, 0x8c2c0000, 1, 0, 0x8c610000,
         {{kClose, 0x8c0d8ff0}, {kIdleTest, 0x8c0d8320}, {kUnpackStart, 0x8c0d83a0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kHasStreamFile + kScene, c.stream_scene);
        mem.put32(kStreamFile, 0x8c2b0000);
        mem.put32(kStreamHandle, c.handle);
        mem.put32(kSegmentSource + 12, 0x8c610000);
        mem.put32(kSegmentData + 12, 0);
        mem.put8(kSegmentReading + 3, 1);
        mem.put8(kSegmentReadPending, 1);
        mem.put16(kSegmentUnpackIndex, 0xffff);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8f68, c.k, c.status));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(call_order(), c.calls);
        EXPECT_EQ(mem.get32(kStreamHandle), c.handle_after);
        EXPECT_EQ(mem.get32(kSegmentSource + 12), c.source_after);
        const bool ended = c.k != 0xffffffff;
        EXPECT_EQ(mem.get8(kSegmentReadPending), ended ? 0u : 1u);
        EXPECT_EQ(mem.get8(kSegmentReading + 3), ended ? 0u : 1u);
    }
}

class StreamStart : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kHeapRelease, kUnpackerIdle, kDisplayReset, kReset, kScan, kPlayerArena, kIndexLoad, kArenaFree})
            stubs.stub(t);
        stubs.allow(0x8c0d77a4);
        stubs.script(kCreate, {returns(0x8c2200a0), returns(0x8c2200e0)});
    }
};

TEST_F(StreamStart, ReleaseOfThePreviousScene) {
    mem.put32(kStreamHandle, 0x8c2b0000);
    ASSERT_TRUE(call(fn_8c0d8de4));
    EXPECT_EQ(call_order(), (Calls{{kHeapRelease, 0x8c0d8df0}, {kUnpackerIdle, 0x8c0d8df8}, {kReset, 0x8c0d8e00},
                                   {kDisplayReset, 0x8c0d8e08}}));
    EXPECT_EQ(stubs.calls[0].r[0], kSceneHeapBlock);
    EXPECT_EQ(mem.get32(kStreamHandle), 0u);
}

TEST_F(StreamStart, PackageReadTest) {
    for (const auto& [done, r0] : {std::pair<u32, u32>{1, 1}, {0, 0}, {0xff, 0}, {0x101, 1}, {2, 0}}) {
        stubs.stub(kPlayerDone, returns(done));
        ASSERT_TRUE(call(fn_8c0d8e0c));
        EXPECT_EQ(ctx.r[0], r0) << done;
    }
}

TEST_F(StreamStart, StartsTheTasksAndOpensTheStreamFile) {
    for (bool stream_scene : {false, true}) {
        SCOPED_TRACE(stream_scene);
        mem.put16(kSceneNumber, kScene);
        mem.put8(kHasStreamFile + kScene, stream_scene);
        mem.put32(kStreamFileNames + 4 * kScene, 0x8c150000);
        mem.put32(kScenePackage, kPackage);
        mem.put32(kScenePackageSource, 0x8c620000);
        mem.put32(kStreamFile, 0);
        stubs.script(kCreate, {returns(0x8c2200a0), returns(0x8c2200e0)});
        stubs.stub(kIndexLoad, returns(0x8c2b0000));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8e4e));
        Calls want = {{kArenaFree, 0x8c0d77bc}, {kUnpackerIdle, 0x8c0d8e64}, {kScan, 0x8c0d8e70},
                      {kPlayerArena, 0x8c0d8e7c}, {kCreate, 0x8c0d8e94},    {kCreate, 0x8c0d8eb0}};
        if (stream_scene) want.push_back({kIndexLoad, 0x8c0d8ed0});
        EXPECT_EQ(call_order(), want);
        EXPECT_EQ(mem.get32(kScenePackageSource), 0u);
        EXPECT_EQ(stubs.calls_to(kScan)[0].r[0], kPackage);
        const auto creates = stubs.calls_to(kCreate);
        EXPECT_EQ((std::array<u32, 5>{creates[0].r[0], creates[0].r[1], creates[0].r[2], creates[0].r[3],
                                      creates[0].stack[0]}),
                  (std::array<u32, 5>{0x8c0d8084, 0x8c11279c, 254, 0, 0}));
        EXPECT_EQ((std::array<u32, 5>{creates[1].r[0], creates[1].r[1], creates[1].r[2], creates[1].r[3],
                                      creates[1].stack[0]}),
                  (std::array<u32, 5>{0x8c0d86c0, 0x8c1127b0, 253, 0, 0}));
        EXPECT_EQ(mem.get32(0x8c217680), 0x8c2200a0u);
        EXPECT_EQ(mem.get32(0x8c217684), 0x8c2200e0u);
        EXPECT_EQ(mem.get32(kStreamFile), stream_scene ? 0x8c2b0000u : 0u);
        if (stream_scene) EXPECT_EQ(stubs.calls_to(kIndexLoad)[0].r[0], 0x8c150000u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
