// The texture set-up task over several runs, its next-segment pick, the budget check against
// scripted ticks and the readiness query.
#include "gen/records/guest_main.h"
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_12/texture_setup_task.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kTicks = 0x8c021dfe;
constexpr u32 kElapsed = 0x8c021e08;
constexpr u32 kBudget = 0x8c0d8f18;
constexpr u32 kNext = 0x8c0d88f8;
constexpr u32 kEntryLoad = 0x8c0d8cb8;
constexpr u32 kTableAllocate = 0x8c0d8bd4;
constexpr u32 kEntriesBuild = 0x8c0d89d4;
constexpr u32 kLoaderReset = 0x8c0f3bf4;
constexpr u32 kReleaseTextures = 0x8c012928;
constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kArenaCut = 0x8c0237a2;
constexpr u32 kFreeCell = 0x8c0d77a4;
constexpr u32 kPairs = 0x8c500000;

class TextureSetup : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        mem.put32(kSegmentPairs, kPairs);
        mem.put32(kFrameBudgetTicks, 10312);
        stubs.allow(kElapsed);
        stubs.allow(kNext);
        stubs.allow(kFreeCell);
        for (u32 t : {kEntriesBuild, kLoaderReset, kReleaseTextures, kArenaFree}) stubs.stub(t);
        stubs.stub(kBudget, returns(0));
        stubs.stub(kTableAllocate, returns(1));
        stubs.stub(kArenaCut, returns(0x8c600000));
        stubs.stub(kEntryLoad, returns(0));
    }
    void pairs(const std::vector<std::pair<u16, u16>>& list) {
        for (u32 i = 0; i < list.size(); ++i) {
            mem.put16(kPairs + 4 * i, list[i].first);
            mem.put16(kPairs + 4 * i + 2, list[i].second);
        }
        mem.put16(kPairCount, u16(list.size() - 1));
    }
    u32 record(u32 s) const { return kSegmentTextures + 12 * s; }
    // A segment that has arrived: data block, tag naming it.
    void arrived(u32 s) {
        mem.put32(kSegmentData + 4 * s, 0x8c410000 + 0x1000 * s);
        mem.put32(record(s) + kSegmentTag, (s + 1) << 12 | 0x123);
    }
    std::vector<u32> entries_loaded() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kEntryLoad)) out.push_back(c.r[1]);
        return out;
    }
};

class BudgetCheck : public SceneFlowTest {};

TEST_F(BudgetCheck, ElapsedTicksSinceTheFrameStart) {
    struct Case {
        u32 start, now, budget, r0;
    };
    const Case cases[] = {{1000, 11311, 10312, 0}, {1000, 11312, 10312, 0xffffffff}, {0xfffffff0, 0x10, 0x20, 0xffffffff},
                          {0xfffffff0, 0x0f, 0x20, 0}};
    stubs.allow(kElapsed);
    for (const Case& c : cases) {
        mem.put32(guest_main::kFrameTicks, c.start);
        stubs.stub(kTicks, returns(c.now));
        ASSERT_TRUE(call(fn_8c0d8f18, c.budget));
        EXPECT_EQ(ctx.r[0], c.r0) << c.now;
    }
}

TEST_F(TextureSetup, NextSegmentAtTheDisplayCursor) {
    struct Case {
        const char* what;
        u16 cursor;
        u8 flags, released, busy;
        bool data, table;
        u32 r0;
        u16 cursor_after;
    };
    const Case cases[] = {
        {"ready to set up", 0, 0x41, 0, 0, true, false, 3, 0},
        {"texture set ready", 0, 0x20, 0, 0, true, false, 0xffffffff, 1},
        {"not arrived", 0, 0, 0, 0, false, false, 0xffffffff, 0},
        {"released before it arrived", 0, 0, 1, 0, false, false, 0xffffffff, 1},
        {"still unpacking", 0, 0x10, 0, 1, true, false, 0xffffffff, 0},
        {"table made already", 0, 0x40, 0, 0, true, true, 0xffffffff, 1},
        {"terminator", 1, 0, 0, 0, true, false, 0xffffffff, 1},
        {"past the terminator", 2, 0, 0, 0, true, false, 0xffffffff, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pairs({{3, 3}, {0xffff, 0xffff}});
        mem.put32(kPairs + 8, 0x00030003);  // would name segment 3 if read past the terminator
        mem.put16(kDisplayCursor, c.cursor);
        mem.put8(kSegmentFlags + 3, c.flags);
        mem.put8(kSegmentReleased + 3, c.released);
        mem.put8(kSegmentUnpackBusy + 3, c.busy);
        mem.put32(kSegmentData + 12, c.data ? 0x8c410000 : 0);
        mem.put32(record(3) + kTextureSet, c.table ? 0x8c420000 : 0);
        ASSERT_TRUE(call(fn_8c0d88f8));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(kDisplayCursor), c.cursor_after);
    }
}

TEST_F(TextureSetup, LoadsASegmentEntryByEntry) {
    pairs({{0xffff, 2}, {0xffff, 0xffff}});
    arrived(2);
    mem.put8(kSegmentFlags + 2, 0x41);
    mem.put16(kTextureSetupIndex, 0xffff);
    StubResult build;
    build.action = [this](sh4::Ctx&, Memory& m) {
        m.write32(record(2) + kTextureSet, 0x8c420000);
        m.write32(record(2) + kTextureCount, 3);
    };
    stubs.stub(kEntriesBuild, build);
    // The budget runs out after the second entry.
    stubs.script(kBudget, {returns(0), returns(0), returns(0), returns(0xffffffff)});
    ASSERT_TRUE(call(fn_8c0d86c0));
    EXPECT_EQ(call_order(), (Calls{{kTableAllocate, 0x8c0d87a0}, {kEntriesBuild, 0x8c0d87b0}, {kBudget, 0x8c0d87d0},
                                   {kBudget, 0x8c0d8700}, {kEntryLoad, 0x8c0d8710}, {kBudget, 0x8c0d8700},
                                   {kEntryLoad, 0x8c0d8710}, {kBudget, 0x8c0d8700}}));
    EXPECT_EQ(entries_loaded(), (std::vector<u32>{0, 1}));
    EXPECT_EQ(stubs.calls_to(kEntryLoad)[0].r[0], record(2));
    EXPECT_EQ(mem.get16(kTextureSetupIndex), 2u);
    EXPECT_EQ(mem.get16(kTextureSetupEntry), 2u);
    // Next run: the last entry, the cut to the header, flags, the cursor.
    stubs.calls.clear();
    stubs.stub(kBudget, returns(0));
    ASSERT_TRUE(call(fn_8c0d86c0));
    EXPECT_EQ(call_order(), (Calls{{kBudget, 0x8c0d8700}, {kEntryLoad, 0x8c0d8710}, {kArenaCut, 0x8c0d8770}}));
    EXPECT_EQ(entries_loaded(), (std::vector<u32>{2}));
    const StubCall cut = stubs.calls_to(kArenaCut)[0];
    EXPECT_EQ((std::array<u32, 3>{cut.r[0], cut.r[1], cut.r[2]}), (std::array<u32, 3>{kSceneArena, 0x8c412000, 48}));
    EXPECT_EQ(mem.get32(kSegmentData + 8), 0x8c600000u);
    EXPECT_EQ(mem.get8(kSegmentFlags + 2), 0x60u);
    EXPECT_EQ(mem.get16(kTextureSetupIndex), 0xffffu);
    EXPECT_EQ(mem.get16(kTextureSetupEntry), 0u);
    EXPECT_EQ(mem.get16(kDisplayCursor), 1u);
}

TEST_F(TextureSetup, ShortTextureMemoryRetriesTheSameEntry) {
    mem.put16(kTextureSetupIndex, 2);
    mem.put16(kTextureSetupEntry, 1);
    mem.put32(record(2) + kTextureSet, 0x8c420000);
    mem.put32(record(2) + kTextureCount, 3);
    stubs.stub(kEntryLoad, returns(u32(-10)));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(call(fn_8c0d86c0));
        EXPECT_EQ(mem.get32(kSceneLoopRequest), 1u);
        EXPECT_EQ(mem.get16(kTextureSetupEntry), 1u);
        EXPECT_EQ(mem.get16(kTextureSetupIndex), 2u);
    }
    EXPECT_EQ(entries_loaded(), (std::vector<u32>{1, 1}));
}

TEST_F(TextureSetup, FailedEntryDropsTheTable) {
    struct Case {
        const char* what;
        u32 table;
        Calls calls;
    };
    const Case cases[] = {
        {"with a table", 0x8c420000,
         {{kBudget, 0x8c0d8700}, {kEntryLoad, 0x8c0d8710}, {kLoaderReset, 0x8c0d8730},
          {kReleaseTextures, 0x8c0d8740}, {kArenaFree, 0x8c0d8750}}},
        {"without a table", 0,
         {{kBudget, 0x8c0d8700}, {kEntryLoad, 0x8c0d8710}, {kLoaderReset, 0x8c0d8730},
          {kReleaseTextures, 0x8c0d8740}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kTextureSetupIndex, 2);
        mem.put16(kTextureSetupEntry, 1);
        mem.put16(kDisplayCursor, 4);
        mem.put32(record(2) + kTextureSet, c.table);
        mem.put32(record(2) + kTextureCount, 3);
        stubs.stub(kEntryLoad, returns(0xffffffff));
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d86c0));
        EXPECT_EQ(call_order(), c.calls);
        EXPECT_EQ(stubs.calls_to(kReleaseTextures)[0].r[0], record(2));
        EXPECT_EQ(mem.get32(record(2) + kTextureSet), 0u);
        EXPECT_EQ(mem.get16(kDisplayCursor), 5u);
        EXPECT_EQ(mem.get16(kTextureSetupIndex), 0xffffu);
    }
}

TEST_F(TextureSetup, FailedEntryFreesTheDescriptorAreaFirst) {
    constexpr u32 kHeapFree = 0x8c021a08;
    stubs.stub(kHeapFree);
    mem.put16(kTextureSetupIndex, 2);
    mem.put16(kTextureSetupEntry, 1);
    mem.put32(record(2) + kTextureSet, 0x8c420000);
    mem.put32(record(2) + kTextureCount, 3);
    mem.put32(0x8c420000, 0x8c430000);  // entry 0's descriptor: the built set's area
    stubs.stub(kEntryLoad, returns(0xffffffff));
    ASSERT_TRUE(call(fn_8c0d86c0));
    EXPECT_EQ(call_order(), (Calls{{kBudget, 0x8c0d8700}, {kEntryLoad, 0x8c0d8710}, {kLoaderReset, 0x8c0d8730},
                                   {kReleaseTextures, 0x8c0d8740}, {kHeapFree, 0x8c0d8748}, {kArenaFree, 0x8c0d8750}}));
    EXPECT_EQ(stubs.calls_to(kHeapFree)[0].r[0], 0x8c430000u);
    EXPECT_EQ(stubs.calls_to(kArenaFree)[0].r[1], 0x8c420000u);
}

TEST_F(TextureSetup, SegmentWhoseTagNamesAnotherIsRejected) {
    pairs({{0xffff, 2}, {0xffff, 0xffff}});
    arrived(2);
    mem.put32(record(2) + kSegmentTag, 5 << 12);
    mem.put8(kSegmentFlags + 2, 0x40);
    mem.put16(kTextureSetupIndex, 0xffff);
    ASSERT_TRUE(call(fn_8c0d86c0));
    EXPECT_EQ(mem.get8(kSegmentFlags + 2), 0xc0u);
    EXPECT_EQ(stubs.calls_to(kEntriesBuild).size(), 0u);
    EXPECT_EQ(stubs.calls_to(kArenaFree).size(), 1u);  // the data block; the record had no table
    EXPECT_EQ(mem.get32(kSegmentData + 8), 0u);
    EXPECT_EQ(mem.get16(kDisplayCursor), 1u);
    EXPECT_EQ(mem.get16(kTextureSetupIndex), 0xffffu);
}

TEST_F(TextureSetup, SpentBudgetDoesNothing) {
    mem.put16(kTextureSetupIndex, 2);
    mem.put32(record(2) + kTextureCount, 3);
    stubs.stub(kBudget, returns(0xffffffff));
    mem.clear_logs();
    ASSERT_TRUE(call(fn_8c0d86c0));
    EXPECT_EQ(call_order(), (Calls{{kBudget, 0x8c0d8700}}));
    EXPECT_TRUE(global_stores().empty());
}

TEST_F(TextureSetup, ReadinessQuery) {
    struct Case {
        const char* what;
        u32 request;
        u16 cursor;
        u32 r0;
    };
    pairs({{1, 1}, {2, 0xffff}, {0xffff, 0xffff}});
    mem.put32(kSceneLoopCommand, 0x8c401234);
    const Case cases[] = {{"segments due", 0, 0, 0},
                          {"request set", 1, 0, 0x8c401234},
                          {"pair without a show side", 0, 1, 0x8c401234},
                          {"terminator", 0, 2, 0x8c401234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kSceneLoopRequest, c.request);
        mem.put16(kDisplayCursor, c.cursor);
        ASSERT_TRUE(call(fn_8c0d94b8));
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
