// The queue source: lanes of regions in linked nodes, merged and split in merge mode, taken
// whole otherwise; running out of nodes, returns to the front, can_take and lane errors.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/records/queue_source.h"
#include "gen/records/voice_source.h"
#include "gen/tavun_part_02/queue_source.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace queue_source;
using namespace voice_source;

constexpr u32 kNodes = 0x8c310000;
constexpr u32 kX = 0x8c320000;
constexpr u32 kRegion = 0x8c2f0000;
constexpr u32 kCount = 0x8c2f0010;
constexpr u32 kHandler = 0x8c2e0000;

class QueueSource : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c038704u, 0x8c03871cu, 0x8c038806u, 0x8c0fc4f4u, 0x8c038bd4u}) stubs.allow(a);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        stubs.stub(kHandler);
        ctx.sr = 0x40000000;
    }
    u32 create(bool merge, u32 area_bytes = 64) {
        ctx.r[4] = merge ? 0x101 : 0x100;
        ctx.r[5] = kNodes;
        ctx.r[6] = area_bytes;
        EXPECT_TRUE(run(fn_8c038774));
        source = ctx.r[0];
        mem.record(source).word(kErrorHandler, kHandler).word(kErrorArg, 0xa5a5);
        return source;
    }
    bool op(GuestFn fn, u32 lane, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        ctx.r[4] = source;
        ctx.r[5] = lane;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    bool put(u32 lane, u32 a, u32 l) {
        mem.put_words(kRegion, {a, l});
        return op(fn_8c038986, lane, kRegion);
    }
    bool give_back(u32 lane, u32 a, u32 l) {
        mem.put_words(kRegion, {a, l});
        return op(fn_8c038a4e, lane, kRegion);
    }
    std::vector<u32> take(u32 lane, u32 wanted) {
        mem.put_words(kRegion, {0xdead, 0xdead});
        EXPECT_TRUE(op(fn_8c0388ba, lane, wanted, kRegion));
        return {mem.get32(kRegion), mem.get32(kRegion + 4)};
    }
    u32 count(u32 lane) {
        EXPECT_TRUE(op(fn_8c038874, lane));
        return ctx.r[0];
    }
    u32 free_nodes() const {
        u32 n = 0;
        for (u32 node = mem.get32(source + kFreeNodes); node != 0; node = mem.get32(node)) ++n;
        return n;
    }
    u32 errors() const { return u32(stubs.calls_to(kHandler).size()); }
    u32 source = 0;
};

TEST_F(QueueSource, CreateAndResetLinkTheNodes) {
    create(true, 40);
    EXPECT_EQ(source, kQueuePool.base);
    EXPECT_EQ(mem.get8(source + kInUse), 1u);
    EXPECT_EQ(mem.get8(source + kMergeMode), 1u);
    EXPECT_EQ(mem.get32(source + kNodeCount), 2u);
    EXPECT_EQ(mem.get32(source + kFreeNodes), kNodes);
    EXPECT_EQ(mem.get32(kNodes), kNodes + 16);
    EXPECT_EQ(mem.get32(kNodes + 16), 0u);
    EXPECT_EQ(free_nodes(), 2u);
    for (u32 lane = 0; lane < 4; ++lane) EXPECT_EQ(mem.get32(source + kLaneHeads + 4 * lane), 0u);
}

TEST_F(QueueSource, MergeModeMergesAndSplits) {
    create(true);
    ASSERT_TRUE(put(2, kX, 100));
    ASSERT_TRUE(put(2, kX + 100, 50));
    EXPECT_EQ(free_nodes(), 3u);
    EXPECT_EQ(count(2), 150u);
    EXPECT_EQ(take(2, 60), (std::vector<u32>{kX, 60}));
    EXPECT_EQ(count(2), 90u);
    EXPECT_EQ(take(2, 200), (std::vector<u32>{kX + 60, 90}));
    EXPECT_EQ(free_nodes(), 4u);
    EXPECT_EQ(take(2, 10), (std::vector<u32>{0, 0}));
    ASSERT_TRUE(put(1, kX, 10));
    ASSERT_TRUE(give_back(1, kX - 40, 40));
    EXPECT_EQ(mem.get32(mem.get32(source + kLaneHeads + 4) + 8), kX - 40);
    EXPECT_EQ(count(1), 50u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(QueueSource, SeparateModeTakesWholeRegions) {
    create(false);
    ASSERT_TRUE(put(2, kX, 100));
    ASSERT_TRUE(put(2, kX + 100, 50));
    EXPECT_EQ(free_nodes(), 2u);
    EXPECT_EQ(take(2, 60), (std::vector<u32>{0, 0}));
    EXPECT_EQ(take(2, 100), (std::vector<u32>{kX, 100}));
    EXPECT_EQ(take(2, 100), (std::vector<u32>{kX + 100, 50}));
    ASSERT_TRUE(give_back(0, kX, 8));
    ASSERT_TRUE(give_back(0, kX + 200, 8));
    EXPECT_EQ(take(0, 8), (std::vector<u32>{kX + 200, 8})) << "returns go to the front";
}

TEST_F(QueueSource, RunningOutOfNodesIsReported) {
    create(false);
    for (u32 k = 0; k < 5; ++k) ASSERT_TRUE(put(3, kX + 1000 * k, 10 + k));
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(count(3), 10u + 11 + 12 + 13);
    ASSERT_TRUE(give_back(3, kX + 9000, 4));
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(count(3), 46u);
}

TEST_F(QueueSource, CanTakeAndLaneErrors) {
    for (bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        create(merge);
        ASSERT_TRUE(put(1, kX, 64));
        for (u32 wanted : {64u, 32u}) {
            mem.put32(kCount, 0xdead);
            ASSERT_TRUE(op(fn_8c038b2a, 1, wanted, kCount));
            EXPECT_EQ(ctx.r[0], wanted == 64 || merge ? 1u : 0u);
            EXPECT_EQ(mem.get32(kCount), 64u);
        }
        ASSERT_TRUE(op(fn_8c038b2a, 0, 1, kCount));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kCount), 0u);
        // Lanes outside 0-3.
        ASSERT_TRUE(op(fn_8c038b2a, 4, 0, kCount));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(errors(), 1u);
        EXPECT_EQ(count(4), 0u);
        EXPECT_EQ(errors(), 1u);
        EXPECT_EQ(take(4, 10), (std::vector<u32>{0, 0}));
        EXPECT_EQ(errors(), 1u);
        ASSERT_TRUE(put(4, kX, 10));
        EXPECT_EQ(errors(), 1u);
        ASSERT_TRUE(give_back(4, kX, 10));
        EXPECT_EQ(errors(), 1u);
        EXPECT_EQ(count(1), 64u);
        ctx.r[4] = source;
        ASSERT_TRUE(run(fn_8c038806));  // reset
        EXPECT_EQ(count(1), 0u);
        mem.put8(source + kInUse, 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
