// The step checks: the constant ones, the animation and flag checks, the ground checks with the
// step kind, the x-limit checks on the actor (clamping) and on the partner, and the opponent
// check; every partner check answers 1 without a partner and notes that it looked.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/step_checks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c530000, kPartner = 0x8c540000, kOpponent = 0x8c550000,
              kOpponentContext = 0x8c556000;
constexpr u32 kAnimationDone = 0x8c083904, kOpponentContextOf = 0x8c0a37b8;
constexpr u32 kViewTop = 0x8c27ca80, kViewXMin = 0x8c27ca84, kViewXMax = 0x8c27ca86;
constexpr u32 kStageXMin = 0x8c21799c, kStageXMax = 0x8c21799e;
constexpr u32 kChecked = 0x20000;

class StepChecks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put16(kViewTop, 100);
        mem.put16(kViewXMin, u16(-200));
        mem.put16(kViewXMax, 600);
        mem.put16(kStageXMin, u16(-50));
        mem.put16(kStageXMax, 450);
    }
    u32 check(sh4::GuestFn fn) {
        mem.put32(kActor + actor::kObjectFlags530, 0x1);
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
        return ctx.r[0];
    }
    bool noted() const { return mem.get32(kActor + actor::kObjectFlags530) == (kChecked | 1); }
    // Guest stores outside the stack.
    std::size_t writes() const {
        std::size_t n = 0;
        for (const StoreRecord& s : mem.stores) n += s.address < kStackTop - 0x100;
        return n;
    }
    void motion(u32 a, s32 x, s32 y) {
        mem.put32(a + actor::kVelocityX, u32(x));
        mem.put32(a + actor::kVelocityY, u32(y));
    }
};

TEST_F(StepChecks, ConstantChecksAndFlagBits) {
    EXPECT_EQ(check(fn_8c0ae658), 0u);
    EXPECT_EQ(check(fn_8c0aec50), 1u);
    EXPECT_EQ(check(fn_8c0aec6a), 1u);
    for (u32 flags : {0x20u, 0xffffffdfu}) {
        mem.put32(kActor + actor::kActionFlags498, flags);
        EXPECT_EQ(check(fn_8c0ae6d2), flags & 0x20 ? 1u : 0u);
        EXPECT_EQ(writes(), 0u);
    }
}

TEST_F(StepChecks, AnimationChecksPassOnTheAnswerAsAHalfword) {
    for (u32 answer : {0u, 1u, 0xabcd0001u}) {
        SCOPED_TRACE(answer);
        stubs.stub(kAnimationDone, returns(answer));
        stubs.calls.clear();
        EXPECT_EQ(check(fn_8c0ae66a), answer & 0xffff);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], kActor + 0x268);
        mem.put32(kActor + actor::kWord51c, kPartner);
        stubs.calls.clear();
        EXPECT_EQ(check(fn_8c0ae68e), answer & 0xffff);
        EXPECT_EQ(stubs.calls[0].r[0], kPartner + 0x268);
        EXPECT_FALSE(noted());
        mem.put32(kActor + actor::kWord51c, 0);
    }
    stubs.calls.clear();
    EXPECT_EQ(check(fn_8c0ae68e), 1u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(StepChecks, PartnerChecksAnswerOneWithoutAPartnerAndNoteTheyLooked) {
    mem.put32(kActor + actor::kWord51c, 0);
    for (sh4::GuestFn fn : {fn_8c0ae700, fn_8c0ae7be, fn_8c0aea0a, fn_8c0ae8d6, fn_8c0aeb2a}) {
        EXPECT_EQ(check(fn), 1u);
        EXPECT_TRUE(noted());
        EXPECT_EQ(writes(), 1u);
    }
}

TEST_F(StepChecks, PartnerStateChecks) {
    mem.put32(kActor + actor::kWord51c, kPartner);
    struct Case {
        const char* what;
        s32 motion_y;
        s16 y;
        u32 flags490, flags498;
        u32 flag_check, rising_check, near_top_check;
    };
    const Case cases[] = {
        {"moving up, free", -5, 300, 0, 0x20, 1, 1, 0},
        {"moving up, held", -5, 300, 0x2000, 0, 0, 0, 0},
        {"moving down near the top", 5, 396, 0, 0, 0, 0, 1},
        {"moving down below the margin", 5, 397, 0, 0, 0, 0, 0},
        {"still", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        motion(kPartner, 0, c.motion_y);
        mem.put16(kPartner + actor::kY, u16(c.y));
        mem.put32(kPartner + actor::kStateFlags490, c.flags490);
        mem.put32(kPartner + actor::kActionFlags498, c.flags498);
        EXPECT_EQ(check(fn_8c0ae700), c.flags498 ? 1u : 0u);
        EXPECT_EQ(check(fn_8c0ae7be), c.rising_check);
        EXPECT_EQ(check(fn_8c0aea0a), c.near_top_check);
        EXPECT_TRUE(noted());
    }
}

TEST_F(StepChecks, GroundChecksDependOnTheStepKind) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 kind;
        s32 motion_y;
        s16 y;
        u32 answer;
    };
    const Case cases[] = {
        {"line: kind 4, still, on the line", fn_8c0ae750, 4, 0, 672, 1},
        {"line: kind 5, still", fn_8c0ae750, 5, 0, 672, 0},
        {"line: kind 5, negative, below", fn_8c0ae750, 5, -3, 700, 1},
        {"line: negative, above the line", fn_8c0ae750, 5, -3, 671, 0},
        {"line: kind 4, positive", fn_8c0ae750, 4, 3, 700, 0},
        {"top: kind 4, still, above the limit", fn_8c0ae994, 4, 0, 90, 1},
        {"top: kind 5, still", fn_8c0ae994, 5, 0, 90, 0},
        {"top: positive, at the limit", fn_8c0ae994, 5, 3, 100, 1},
        {"top: positive, below the limit", fn_8c0ae994, 5, 3, 101, 0},
        {"top: kind 4, negative", fn_8c0ae994, 4, -3, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + actor::kObjectFlags538, c.kind << 16 | 0xfff0ffff);
        motion(kActor, 0, c.motion_y);
        mem.put16(kActor + actor::kY, u16(c.y));
        EXPECT_EQ(check(c.fn), c.answer);
        // Both checks put the actor on the line 672, not on the limit.
        EXPECT_EQ(s16(mem.get16(kActor + actor::kY)), c.answer ? 672 : c.y);
        EXPECT_EQ(s32(mem.get32(kActor + actor::kVelocityY)), c.answer ? 0 : c.motion_y);
        EXPECT_EQ(writes(), c.answer ? 2u : 0u);
    }
}

TEST_F(StepChecks, ActorXLimitChecksClampInTheirDirection) {
    struct Case {
        const char* what;
        s32 motion_x;
        u8 facing;
        s16 x;
        u32 answer;
        s16 x_after;
    };
    // The view's limits are -200 and 600; the direction decides which one is tested.
    const Case cases[] = {
        {"forward, past the low limit", 4, 0, -250, 1, -200},
        {"forward, at the low limit", 4, 0, -200, 1, -200},
        {"forward, inside", 4, 0, 0, 0, 0},
        {"still: backward whatever bit 7", 0, 0x80, 650, 1, 600},
        {"still, facing bit 1: forward", 0, 0x02, -300, 1, -200},
        {"moving with bit 7: reversed", 4, 0x80, 600, 1, 600},
        {"moving with bits 1 and 7: forward", 4, 0x82, -200, 1, -200},
        {"backward, inside", -4, 0, 599, 0, 599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        motion(kActor, c.motion_x, 0);
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put16(kActor + actor::kX, u16(c.x));
        EXPECT_EQ(check(fn_8c0ae824), c.answer);
        EXPECT_EQ(s16(mem.get16(kActor + actor::kX)), c.x_after);
        EXPECT_EQ(s32(mem.get32(kActor + actor::kVelocityX)), c.answer ? 0 : c.motion_x);
    }
    // The stage's limits.
    motion(kActor, 4, 0);
    mem.put8(kActor + actor::kFacing, 0);
    mem.put16(kActor + actor::kX, u16(-60));
    EXPECT_EQ(check(fn_8c0aea74), 1u);
    EXPECT_EQ(s16(mem.get16(kActor + actor::kX)), -50);
}

TEST_F(StepChecks, PartnerXLimitChecksCountAStillPartnerAsForwardAndClampNothing) {
    mem.put32(kActor + actor::kWord51c, kPartner);
    struct Case {
        const char* what;
        s32 motion_x;
        u8 facing;
        s16 x;
        u32 view, stage;
    };
    const Case cases[] = {
        {"still: forward, at the low limits", 0, 0, -200, 1, 1},
        {"still: forward, between", 0, 0, -100, 0, 1},
        {"backward, beyond both high limits", -1, 0, 610, 1, 1},
        {"backward, between the high limits", -1, 0, 500, 0, 1},
        {"forward by facing, high side", -1, 0x02, 620, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        motion(kPartner, c.motion_x, 0);
        mem.put8(kPartner + actor::kFacing, c.facing);
        mem.put16(kPartner + actor::kX, u16(c.x));
        EXPECT_EQ(check(fn_8c0ae8d6), c.view);
        EXPECT_EQ(writes(), 1u);  // only the note
        EXPECT_EQ(check(fn_8c0aeb2a), c.stage);
        EXPECT_EQ(s16(mem.get16(kPartner + actor::kX)), c.x);
    }
}

TEST_F(StepChecks, OpponentCheckReadsTheOpponentContextsActor) {
    mem.put32(kActor + actor::kDescriptor, 0x100 | 1 << 2);
    stubs.stub(kOpponentContextOf, returns(kOpponentContext));
    for (u32 opponent : {0u, kOpponent}) {
        for (u32 flags : {0u, 1u}) {
            SCOPED_TRACE(opponent + flags);
            mem.put32(kOpponentContext + 0x10, opponent);
            mem.put32(kOpponent + actor::kActionFlags494, flags);
            stubs.calls.clear();
            EXPECT_EQ(check(fn_8c0aebe8), opponent == 0 || flags ? 1u : 0u);
            EXPECT_EQ(stubs.calls[0].r[0], 0x100u | 1 << 2);
            EXPECT_TRUE(noted());
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
