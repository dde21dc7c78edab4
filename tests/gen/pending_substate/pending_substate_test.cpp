// The pending sub-state: the run's branch through the table read at run time (every handler's
// code, a sub-state past the table, an unknown displacement), the countdown and the clear; the
// set's frame and exact cycles; initialise and clear.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kCellWrite = 0x8c0cf610;
constexpr u32 kBranchTable = 0x8c078fa8;
constexpr u16 kDisplacements[] = {30, 50, 70, 90, 110, 130, 150, 170, 190, 210, 236, 256, 276};
constexpr u32 kCodes[] = {0x18, 0x19, 0x1a, 0x1b, 0x1d, 0x1c, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x00};

class PendingSubstate : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        // The image's table, reversed, so that sub-state s runs handler 12 - s.
        for (u32 s = 0; s < 13; ++s) mem.put16(kBranchTable + 2 * s, kDisplacements[12 - s]);
        StubResult cell;
        cell.action = [](sh4::Ctx& c, Memory& m) { m.write16(c.r[4] + 2 * c.r[5], u16(c.r[6])); };
        stubs.stub(kCellWrite, cell);
        stubs.allow(0x8c079130);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }
    void pending(u16 substate, u16 timer) {
        mem.put16(kActor + kPendingSubstate, substate);
        mem.put16(kActor + kSubstateTimer, timer);
    }
};

TEST_F(PendingSubstate, EveryHandlerWritesItsCode) {
    for (u32 s = 0; s < 13; ++s) {
        SCOPED_TRACE(s);
        SetUp();
        pending(u16(s), 3);
        mem.put16(kActor + kPaletteRequests + 4, 0x5555);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c078f80));
        EXPECT_EQ(mem.get16(kActor + kPaletteRequests + 4), kCodes[12 - s]);
        EXPECT_EQ(mem.get16(kActor + kPaletteRequests), 0u);
        EXPECT_EQ(mem.get16(kActor + kPaletteRequests + 2), 0u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], kActor + kPaletteRequests);
        EXPECT_EQ(stubs.calls[0].r[1], 2u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0790ccu);
        EXPECT_EQ(mem.get16(kActor + kSubstateTimer), 2u);
        EXPECT_EQ(mem.get16(kActor + kPendingSubstate), s);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(PendingSubstate, CountdownAndClear) {
    struct Case {
        const char* name;
        u16 substate, timer;
        bool written;
        u16 substate_after, timer_after;
        u32 saved;  // the countdown as the frame keeps it
    };
    const Case cases[] = {
        {"counts down", 4, 8, true, 4, 7, 8},
        {"countdown 0: written, then cleared", 4, 0, true, 0, 0, 0},
        {"0x8000 counts down too", 4, 0x8000, true, 4, 0x7fff, 0xffff8000},
        {"past the table: no code, still counts", 0xffff, 1, false, 0xffff, 0, 1},
        {"past the table, countdown 0: cleared", 13, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pending(c.substate, c.timer);
        mem.put16(kActor + kSubstateWord, 0x4444);
        mem.put16(kActor + kPaletteRequests + 4, 0x5555);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c078f80));
        EXPECT_EQ(mem.get16(kActor + kPaletteRequests + 4) != 0x5555, c.written);
        EXPECT_EQ(mem.get16(kActor + kPendingSubstate), c.substate_after);
        EXPECT_EQ(mem.get16(kActor + kSubstateTimer), c.timer_after);
        EXPECT_EQ(mem.get16(kActor + kSubstateWord), 0x4444u);
        EXPECT_EQ(mem.get32(before.r[15] - 16), c.saved);
        EXPECT_EQ(mem.get32(before.r[15] - 8), kActor);
    }
}

TEST_F(PendingSubstate, NineRunsAfterASetThenIdle) {
    ctx.r[5] = 1;
    ctx.r[6] = 8;
    ASSERT_TRUE(run(fn_8c07914e));
    for (int n = 0; n < 9; ++n) {
        mem.put16(kActor + kPaletteRequests + 4, 0x5555);
        ASSERT_TRUE(run(fn_8c078f80));
        EXPECT_EQ(mem.get16(kActor + kPaletteRequests + 4), kCodes[11]) << n;
    }
    EXPECT_EQ(mem.get16(kActor + kPendingSubstate), 0u);
    ASSERT_TRUE(run(fn_8c078f80));
    EXPECT_EQ(mem.get16(kActor + kPaletteRequests + 4), kCodes[12]);  // the idle sub-state's handler
}

TEST_F(PendingSubstate, UnknownDisplacementLeavesThroughTheRuntime) {
    mem.put16(kBranchTable + 2 * 5, 2);
    stubs.stub(0x8c078fa6);
    pending(5, 3);
    ASSERT_TRUE(run(fn_8c078f80));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c078fa6u);
    EXPECT_EQ(mem.get16(kActor + kSubstateTimer), 3u);
}

// A run resumed at the branch site takes the branch in r1: a handler's target writes its code
// and runs the countdown; the frame is the one the entry built.
TEST_F(PendingSubstate, ResumedAtTheBranchTakesTheTargetInR1) {
    pending(4, 2);
    ctx.r[15] -= 16;  // the entry's frame: pr, then 12 bytes with the actor at +8
    const u32 caller = ctx.pr;
    mem.put32(ctx.r[15] + 12, caller);
    mem.put32(ctx.r[15] + 8, kActor);
    ctx.r[1] = 0x8c078fa4 + kDisplacements[3];
    const u32 frame_top = ctx.r[15] + 16;
    run_checked([&] { fn_8c078f80__resume(ctx, mem, 0x8c078fa0); });
    EXPECT_EQ(mem.get16(kActor + kPaletteRequests + 4), kCodes[3]);
    EXPECT_EQ(mem.get16(kActor + kSubstateTimer), 1u);
    EXPECT_EQ(ctx.r[15], frame_top);
    EXPECT_EQ(ctx.pr, caller);
}

TEST_F(PendingSubstate, SetInitialiseAndClear) {
    ctx.r[5] = 0x12345;
    ctx.r[6] = 0xabcd0007;
    mem.put16(kActor + kSubstateWord, 0x4444);
    const sh4::Ctx before = regs();
    mem.clear_logs();
    EXPECT_EQ(run_cycles(fn_8c07914e), 18u);
    EXPECT_EQ(mem.get16(kActor + kPendingSubstate), 0x2345u);
    EXPECT_EQ(mem.get16(kActor + kSubstateTimer), 7u);
    EXPECT_EQ(ctx.r[0], 0x4f6u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(mem.get32(before.r[15] - 4), kActor);
    EXPECT_EQ(mem.get16(before.r[15] - 6), 0x2345u);
    EXPECT_EQ(mem.get16(before.r[15] - 8), 7u);
    ASSERT_TRUE(run(fn_8c079130));
    EXPECT_EQ(mem.get16(kActor + kPendingSubstate), 0u);
    EXPECT_EQ(mem.get16(kActor + kSubstateTimer), 0u);
    EXPECT_EQ(mem.get16(kActor + kSubstateWord), 0x4444u);
    pending(3, 3);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c079108));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address - kActor);
    EXPECT_EQ(order, (std::vector<u32>{0x4f8, 0x4fa, 0x4f6}));
    EXPECT_EQ(mem.get16(kActor + kSubstateWord), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
