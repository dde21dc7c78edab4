// A whole collision pass over two synthetic fighters and a projectile of the first: phase 1
// finds no special boxes, phase 2 records the projectile's contact with the second fighter in
// both orders, and phase 3 pushes the overlapping fighters apart, the first clamped to the view.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/collision_pass.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;
namespace gs = game_state;

constexpr u32 kF0 = 0x8c400000;  // player 0, slot 0
constexpr u32 kF1 = 0x8c410000;  // player 1, slot 0
constexpr u32 kP = 0x8c420000;   // projectile of side 0
constexpr u32 kYes = 0x8c0b2a48;  // a reaction handler answering 0

class WholePass : public GuestTest {
protected:
    void put_actor(u32 a, u32 descriptor, s16 x, u8 mask) {
        mem.put32(a + actor::kDescriptor, descriptor);
        mem.put16(a + actor::kX, u16(x));
        mem.put16(a + actor::kY, 200);
        mem.put8(a + actor::kFacing, 2);
        mem.put32(a + actor::kScaleX, std::bit_cast<u32>(1.0f));
        mem.put32(a + actor::kScaleY, std::bit_cast<u32>(1.0f));
        mem.put8(a + actor::kActiveBoxMask, mask);
        mem.put8(a + actor::kBoxRefresh39f, 0xff);
        for (u32 k = 0; k < 7; ++k) {
            const u32 b = a + actor::kCollisionBoxes + 10 * k;
            mem.put8(b + box::kHalfW, k == 6 ? 20 : 10);
            mem.put8(b + box::kHalfH, 20);
        }
    }
    void put_fighter(u32 player, u32 a) {
        const u32 task = 0x8c300000 + 0x100 * player;
        mem.put32(gs::player_record(player) + gs::kFighterContext, task);
        mem.put32(task + actor_context::kTaskData, a);
    }
};

TEST_F(WholePass, ThreePhasesOverTwoFightersAndAProjectile) {
    for (u32 t = 0; t < 256; ++t) mem.put8(kBoxKindTable + t, u8(t % 103));
    for (u32 k = 0; k < 103; ++k) {
        mem.put32(kBoxReactionsFirst + 4 * k, kYes);
        mem.put32(kBoxReactionsSecond + 4 * k, kYes);
    }
    put_actor(kF0, 0x100 | 0 << 2, 100, 0x40);
    put_actor(kF1, 0x100 | 1 << 2, 110, 0x41);
    put_actor(kP, 0x200000 | 0 << 2, 105, 0x01);
    mem.put8(kP + actor::kCollisionBoxes + box::kType, 20);
    mem.put8(kF1 + actor::kCollisionBoxes + box::kType, 30);
    put_fighter(0, kF0);
    put_fighter(1, kF1);
    mem.put16(gs::kViewXMin, 95);
    mem.put16(gs::kViewXMax, 600);
    for (u32 n = 0; const u32 a : {kP, kF1, kF0}) {
        mem.put32(kCandidates + 8 * n, a);
        mem.put32(kCandidateDescriptors + 8 * n, mem.get32(a + actor::kDescriptor));
        ++n;
    }
    mem.put16(kCandidateCount, 3);
    StubResult no_param;
    no_param.r0 = 0;
    stubs.stub(0x8c0bcfee, no_param);
    stubs.set_strict(false);

    ctx.r[4] = 0x8c2f0000;
    ASSERT_TRUE(run(fn_8c0b1c78));

    // Phase 2: the projectile hit the second fighter, and the second fighter hit the projectile.
    const u32 p_box = kP + actor::kCollisionBoxes;
    const u32 f1_box = kF1 + actor::kCollisionBoxes;
    EXPECT_EQ(mem.get8(kF1 + actor::kContactReceived36c), 1);
    EXPECT_EQ(mem.get8(kF1 + actor::kContactReceived36c + 1), 20);
    EXPECT_EQ(mem.get32(kF1 + actor::kContactReceived36c + 8), kP);
    EXPECT_EQ(mem.get32(kP + actor::kContactMade35c + 8), kF1);
    EXPECT_EQ(mem.get32(kF1 + actor::kContactMade35c + 8), kP);
    EXPECT_EQ(mem.get32(kP + actor::kContactReceived36c + 8), kF1);
    EXPECT_EQ(mem.get16(kP + actor::kContactFlags3a4) & 1, 1);
    EXPECT_EQ(mem.get16(kF1 + actor::kContactFlags3a4) & 1, 1);
    EXPECT_EQ(mem.get8(p_box + box::kFlags) & 0x40, 0x40);
    EXPECT_EQ(mem.get8(f1_box + box::kFlags) & 0x40, 0x40);
    EXPECT_EQ(mem.get16(kCandidateCount), 0);
    // The contact point of the projectile's hit on the fighter: the middle of the shared extent.
    EXPECT_EQ(s16(mem.get16(kF1 + actor::kContactPoint37c)), 107);
    // Phase 3: the fighters' bodies overlap by 30; each is pushed by 15, the first stops at 95.
    EXPECT_EQ(s16(mem.get16(kF0 + actor::kX)), 95);
    EXPECT_EQ(s16(mem.get16(kF1 + actor::kX)), 125);
    EXPECT_EQ(s16(mem.get16(kPairMatrix + 2 * 4)), -15);
    EXPECT_EQ(s16(mem.get16(kPairMatrix + 24 * 4)), 15);
    for (u32 i = 0; i < 12; ++i) {
        EXPECT_EQ(mem.get16(kF0 + actor::kPushTable382 + 2 * i), 0);
        EXPECT_EQ(mem.get16(kF1 + actor::kPushTable382 + 2 * i), 0);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
