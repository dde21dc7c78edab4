// The a029 actor list (capacity, offsets, zero tasks) and the bookkeeping reset.
#include "gen/tavun_part_11/a029_bookkeeping.h"

#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

class A029Bookkeeping : public A029Test {
protected:
    // Adds the task r4 with the offsets; r0 afterwards.
    u32 add(u32 task, u32 x, u32 y) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = task;
        ctx.r[5] = x;
        ctx.r[6] = y;
        before_ = regs();
        EXPECT_TRUE(run(fn_8c0c62d6));
        return ctx.r[0];
    }
    sh4::Ctx before_{};
};

TEST_F(A029Bookkeeping, ListAddsUpToThirtyTwo) {
    mem.put8(kListCount, 0);
    for (u32 n = 0; n < 33; ++n) {
        SCOPED_TRACE(n);
        const u32 task = 0x8c320000 + 0x40 * n;
        const u32 actor = 0x8c340000 + 0x1000 * n;
        mem.put32(task + actor_context::kTaskData, actor);
        EXPECT_EQ(add(task, 0xabcd0000u | n, 0xffff8000u), 0xffff8000u);
        EXPECT_EQ(mem.get16(actor + kOffsetX), n);
        EXPECT_EQ(mem.get16(actor + kOffsetY), 0x8000);
        expect_kept(before_, {0, 1, 2, 3});
    }
    EXPECT_EQ(mem.get8(kListCount), 32);
    for (u32 n = 0; n < 32; ++n) EXPECT_EQ(mem.get32(kList + 4 * n), 0x8c340000 + 0x1000 * n);
    EXPECT_EQ(mem.get32(kList + 4 * 32), 0u);  // the word after the list is not touched
}

TEST_F(A029Bookkeeping, ZeroTaskChangesNothing) {
    mem.put8(kListCount, 5);
    const u32 r0 = add(0, 1, 2);
    EXPECT_EQ(r0, before_.r[0]);
    EXPECT_EQ(mem.get8(kListCount), 5);
    // Only the frame: task, x and y.
    EXPECT_EQ(mem.stores.size(), 3u);
}

TEST_F(A029Bookkeeping, ResetClearsListSidesAndGlobals) {
    for (u32 a = kGlobalFlags; a < kGlobalFlags + 8; ++a) mem.put8(a, 0xee);
    for (u32 a = kListCount; a < kSideRecords + kSideCount * kSideRecordSize; ++a)
        mem.put8(a, 0xee);
    for (auto fn : {fn_8c0c5da4, fn_8c0c5eb8}) {
        mem.clear_logs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(mem.get8(kGlobalFlags), 0);
        EXPECT_EQ(mem.get32(kGlobalLevel), 0u);
        EXPECT_EQ(mem.get8(kListCount), 0);
        for (u32 n = 0; n < kListCapacity; ++n) EXPECT_EQ(mem.get32(kList + 4 * n), 0u);
        EXPECT_EQ(mem.get8(kBackdropActive), 0);
        for (u32 side = 0; side < kSideCount; ++side) {
            SCOPED_TRACE(side);
            const u32 rec = side_record(side);
            EXPECT_EQ(mem.get8(kSideBytes + side), 0);
            EXPECT_EQ(mem.get8(rec + kSideState0), 0);
            EXPECT_EQ(mem.get32(rec + kSideLevel), 0u);
            EXPECT_EQ(mem.get8(rec + kSideState8), 0);
            for (u32 a = 0x0c; a < 0x14; ++a) EXPECT_EQ(mem.get8(rec + a), 0xee);
            for (u32 w : {kSideWord14, kSideWord18, kSideTask, kSideWord20})
                EXPECT_EQ(mem.get32(rec + w), 0u);
        }
        // The order: globals, the count, the 32 words in index order, then the sides.
        ASSERT_GE(mem.stores.size(), 36u);
        EXPECT_EQ(mem.stores[0].address, kGlobalFlags);
        EXPECT_EQ(mem.stores[1].address, kGlobalLevel);
        EXPECT_EQ(mem.stores[2].address, kListCount);
        for (u32 n = 0; n < kListCapacity; ++n) EXPECT_EQ(mem.stores[3 + n].address, kList + 4 * n);
        EXPECT_EQ(mem.stores[35].address, kBackdropActive);
    }
}

}  // namespace
}  // namespace orvex::gen::test
