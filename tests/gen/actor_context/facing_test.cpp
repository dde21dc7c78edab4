// The turn check against an opponent laid out by hand, the pending-turn flag, the facing
// reversal, the turn when pending, and the view-edge test.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/facing.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kOpponent = 0x8c401000;
constexpr u32 kOpponentTask = 0x8c310000;

class Facing : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0a3836u, 0x8c0a37b8u, 0x8c0a3644u, 0x8c0a3614u, 0x8c0a4b16u,
                           0x8c0a4b3cu})
            stubs.allow(callee);
        mem.put32(kActor + actor::kDescriptor, 0x04);  // side 1: the opponent is side 0's
        mem.put32(player_word(0, gs::kActiveContext), kOpponentTask);
        mem.put32(kOpponentTask + kTaskData, kOpponent);
    }
    u32 call(sh4::GuestFn fn, u32 r4 = kActor) {
        ctx.r[4] = r4;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(Facing, TurnCheckMarksAnOpponentBehind) {
    struct Case {
        u8 facing;
        u16 own, other;
        u32 flags_before;
        bool pending;
        u32 r0;
    };
    const Case cases[] = {
        {2, 100, 100, 0xff, false, 0x498},    {0, 100, 100, 1, false, 0x498},
        {2, 100, 99, 0, true, 1},              {2, 100, 101, 1, false, 2},
        {0, 100, 101, 0x10, true, 0x11},       {0, 100, 99, 1, false, 0},
        {0, u16(-5), 3, 0, true, 1},           {3, 10, 9, 0x100, true, 0x101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.facing) << " " << s16(c.own) << " " << c.other);
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put16(kActor + actor::kX, c.own);
        mem.put16(kOpponent + actor::kX, c.other);
        mem.put32(kActor + kActionFlags498, c.flags_before);
        EXPECT_EQ(call(fn_8c0a4a78), c.r0);
        EXPECT_EQ(mem.get32(kActor + kActionFlags498), (c.flags_before & ~1u) | (c.pending ? 1 : 0));
        EXPECT_EQ(call(fn_8c0a4b16), c.pending ? 1u : 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // The frame: pr, then +12 the actor, +8 the opponent, +4 the actor, +0 the opponent.
    EXPECT_EQ(words_below_stack(5),
              (std::vector<u32>{kCallerPr, kActor, kOpponent, kActor, kOpponent}));
}

TEST_F(Facing, ReversalAndTurnWhenPending) {
    struct Case {
        u8 facing;
        u32 f498;
        u8 facing_after;
        u32 r0;
    };
    const Case cases[] = {{2, 1, 0, 1}, {0, 3, 2, 1}, {3, 1, 1, 1}, {2, 0, 2, 0}, {0, 2, 0, 0}};
    for (const Case& c : cases) {
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put32(kActor + kActionFlags498, c.f498);
        mem.put32(kActor + kStateFlags48c, 0xf);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0a4b6c), c.r0);
        EXPECT_EQ(mem.get8(kActor + actor::kFacing), c.facing_after);
        EXPECT_EQ(mem.get32(kActor + kStateFlags48c), c.r0 ? 0xeu : 0xfu);
        EXPECT_EQ(mem.get32(kActor + kActionFlags498), c.f498);  // the flag stays
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
    }
    mem.put8(kActor + actor::kFacing, 3);
    call(fn_8c0a4b3c);
    EXPECT_EQ(mem.get8(kActor + actor::kFacing), 1);
}

TEST_F(Facing, ViewEdgeTest) {
    struct Case {
        u16 left, right, x;
        u32 r0;
    };
    const Case cases[] = {
        {0, 640, 32, 0xffffffff}, {0, 640, 33, 0},  {0, 640, 607, 0}, {0, 640, 608, 0xfffffffe},
        {100, 150, 120, 0xffffffff},  // narrower than 64: the left edge wins
        {0x7ff0, 0x7fff, 0x8000, 0xffffffff},  // left + 32 wraps negative
        {0, 640, u16(-3), 0xffffffff},
    };
    for (const Case& c : cases) {
        mem.put16(kViewLeftX, c.left);
        mem.put16(kViewRightX, c.right);
        mem.put16(kActor + actor::kX, c.x);
        EXPECT_EQ(call(fn_8c0a4fbc), c.r0) << c.x;
    }
}

}  // namespace
}  // namespace orvex::gen::test
