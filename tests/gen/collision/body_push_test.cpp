// Body push: the push direction (centres, facings, the tie-break through the screen half and
// the edge claims), the pair step's halves in both push tables and the matrix, and the driver's
// pairing of eligible fighters.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/body_push.h"
#include "runtime/sh4_ops.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;
namespace gs = game_state;

constexpr u32 task(u32 player, u32 slot) { return 0x8c300000 + 0x100 * (3 * player + slot); }
constexpr u32 fighter(u32 player, u32 slot) { return 0x8c400000 + 0x1000 * (3 * player + slot); }
constexpr u32 kPairStep = 0x8c0b55ce;
constexpr u32 kOverlapTest = 0x8c0b4dc0;

class BodyPush : public GuestTest {
protected:
    void add_fighter(u32 player, u32 slot, s16 x, s16 dx, u8 facing, u16 flags = 0) {
        mem.put32(gs::player_record(player) + gs::kFighterContext + 4 * slot, task(player, slot));
        mem.put32(task(player, slot) + actor_context::kTaskData, fighter(player, slot));
        const u32 a = fighter(player, slot);
        mem.put32(a + actor::kDescriptor, 0x100 | player << 2 | slot << 4);
        mem.put16(a + actor::kX, u16(x));
        mem.put16(a + actor::kBodyBox + box::kDx, u16(dx));
        mem.put8(a + actor::kFacing, facing);
        mem.put32(a + actor::kScaleX, std::bit_cast<u32>(1.0f));
        mem.put32(a + actor::kScaleY, std::bit_cast<u32>(1.0f));
        mem.put16(a + actor::kContactFlags3a4, flags);
        for (u32 i = 0; i < 12; ++i) mem.put16(a + actor::kPushTable382 + 2 * i, 0);
    }
    u32 direction(u32 a, u32 b, u32 d) {
        ctx.r[4] = a;
        ctx.r[5] = b;
        ctx.r[6] = d;
        EXPECT_TRUE(run(fn_8c0b57b8));
        return ctx.r[0];
    }
};

TEST_F(BodyPush, DirectionByCentresAndFacings) {
    struct Case {
        const char* what;
        s16 ax, adx;
        u8 afacing;
        s16 bx, bdx;
        u8 bfacing;
        u32 r0;
    };
    const u32 minus6 = 0xfffffffa;
    const Case cases[] = {
        {"A left of B", 100, 0, 0, 120, 0, 0, minus6},
        {"A right of B", 140, 0, 0, 120, 0, 0, 6},
        {"offsets mirrored by a clear facing bit", 100, 30, 0, 100, 0, 2, minus6},
        {"offsets added with the facing bit", 100, 30, 2, 120, 0, 2, 6},
        {"equal centres, A facing", 100, 0, 2, 100, 0, 0, minus6},
        {"equal centres, B facing", 100, 0, 0, 100, 0, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_fighter(0, 0, c.ax, c.adx, c.afacing);
        add_fighter(1, 0, c.bx, c.bdx, c.bfacing);
        EXPECT_EQ(direction(fighter(0, 0), fighter(1, 0), 6), c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

// 29 x 0x3d0d3dcb is 0.9999999963: to nearest the product is 1.0 and A's centre -1, toward zero
// it is 0.99999994 and the centre truncates to 0, level with B's.
TEST_F(BodyPush, CentresRoundAsTheGuestsFloatingPointModeSays) {
    struct Case {
        const char* what;
        u32 fpscr;
        u32 r0;
    };
    const Case cases[] = {
        {"to nearest: A left of B", 0x00000000, 0xfffffffa},
        {"toward zero: equal centres, B facing", 0x00040001, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_fighter(0, 0, 0, 29, 0);
        mem.put32(fighter(0, 0) + actor::kScaleX, 0x3d0d3dcb);
        add_fighter(1, 0, 0, 0, 2);
        sh4::write_fpscr(ctx, c.fpscr);
        EXPECT_EQ(direction(fighter(0, 0), fighter(1, 0), 6), c.r0);
        sh4::write_fpscr(ctx, 0);
    }
}

TEST_F(BodyPush, TieBreakThroughTheScreenHalfAndTheEdgeClaims) {
    struct Case {
        const char* what;
        s16 x;
        u8 facing;
        u32 claim_left, claim_right;
        u32 r0;
    };
    // Screen 0..320: half is 160. A (side 0) is the chosen fighter.
    const u32 minus4 = 0xfffffffc;
    const Case cases[] = {
        {"right half, facing 2, right claim side 0", 200, 2, 0x4, 0x0, 4},
        {"right half, facing 2, right claim side 1", 200, 2, 0x0, 0x4, minus4},
        {"right half, facing 0 negates", 200, 0, 0x4, 0x0, minus4},
        {"left half, facing 0, left claim side 0", 100, 0, 0x0, 0x4, minus4},
        {"left half, facing 2 negates", 100, 2, 0x0, 0x4, 4},
        {"left half, left claim side 1", 100, 0, 0x4, 0x0, 4},
    };
    mem.put16(actor_context::kViewLeftX, 0);
    mem.put16(actor_context::kViewRightX, 320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_fighter(0, 0, c.x, 0, c.facing);
        add_fighter(1, 0, c.x, 0, c.facing);
        mem.put32(kEdgeClaimLeft, c.claim_left);
        mem.put32(kEdgeClaimRight, c.claim_right);
        EXPECT_EQ(direction(fighter(0, 0), fighter(1, 0), 4), c.r0);
        EXPECT_EQ(mem.get32(kStackTop - 32 + 4), fighter(0, 0));  // the chosen fighter
    }
}

TEST_F(BodyPush, TieBreakChoosesBWhenAHasASide) {
    mem.put16(actor_context::kViewLeftX, 0);
    mem.put16(actor_context::kViewRightX, 320);
    add_fighter(1, 0, 200, 0, 2);
    add_fighter(0, 0, 200, 0, 2);
    mem.put32(kEdgeClaimRight, 0x4);
    EXPECT_EQ(direction(fighter(1, 0), fighter(0, 0), 4), 4u);
    EXPECT_EQ(mem.get32(kStackTop - 32 + 4), fighter(0, 0));
}

TEST_F(BodyPush, PairStepWritesHalvesAndTheMatrix) {
    struct Case {
        const char* what;
        s16 overlap;
        u32 test_result;
        s16 half;  // A's entry for B
        bool written;
    };
    const Case cases[] = {
        {"overlap 6, A left", 6, 0, -3, true},
        {"overlap -5 read as 5", -5, 0, -2, true},
        {"overlap 1: halves of 0", 1, 0, 0, true},
        {"no overlap", 6, 0xffffffff, 0, false},
    };
    stubs.allow(0x8c0b57b8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_fighter(0, 1, 100, 0, 0);  // A: side 0, slot 1
        add_fighter(2, 0, 120, 0, 0);  // B: side 2, slot 0
        for (u32 i = 0; i < 144; ++i) mem.put16(kPairMatrix + 2 * i, 0x5555);
        StubResult test;
        test.r0 = c.test_result;
        const s16 overlap = c.overlap;
        test.action = [overlap](sh4::Ctx&, Memory& m) { m.write16(kOverlapX, u16(overlap)); };
        stubs.stub(kOverlapTest, test);
        stubs.calls.clear();
        ctx.r[4] = fighter(0, 1);
        ctx.r[5] = fighter(2, 0);
        ctx.r[6] = 0;
        ctx.r[7] = 2;
        ASSERT_TRUE(run(fn_8c0b55ce));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], fighter(0, 1) + actor::kBodyBox);
        EXPECT_EQ(stubs.calls[0].r[1], fighter(2, 0) + actor::kBodyBox);
        EXPECT_EQ(stubs.calls[0].r[2], 0u);
        const u32 a_for_b = fighter(0, 1) + actor::kPushTable382 + 6 * 2 + 0;
        const u32 b_for_a = fighter(2, 0) + actor::kPushTable382 + 0 + 2 * 1;
        const u32 row_a = 1, row_b = 8;
        EXPECT_EQ(s16(mem.get16(a_for_b)), c.half);
        EXPECT_EQ(s16(mem.get16(b_for_a)), s16(-c.half));
        EXPECT_EQ(mem.get16(kPairMatrix + 24 * row_a + 2 * row_b),
                  c.written ? u16(c.half) : 0x5555);
        EXPECT_EQ(mem.get16(kPairMatrix + 24 * row_b + 2 * row_a),
                  c.written ? u16(-c.half) : 0x5555);
        EXPECT_EQ(mem.get32(kFirstParty + party::kOrigin), fighter(0, 1));
        EXPECT_EQ(mem.get32(kSecondParty + party::kOrigin), fighter(2, 0));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BodyPush, PairStepSkipsAPairAlreadyPushed) {
    add_fighter(0, 0, 100, 0, 0);
    add_fighter(1, 0, 120, 0, 0);
    mem.put16(fighter(1, 0) + actor::kPushTable382, 3);  // B's entry for A
    ctx.r[4] = fighter(0, 0);
    ctx.r[5] = fighter(1, 0);
    ASSERT_TRUE(run(fn_8c0b55ce));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(BodyPush, DriverPairsEligibleFightersInBothRoles) {
    add_fighter(0, 0, 100, 0, 2);
    add_fighter(0, 2, 110, 0, 2);             // a teammate: paired too
    add_fighter(1, 1, 120, 0, 0, 0x20);       // out of phase 3
    std::vector<std::pair<u32, u32>> pairs;
    StubResult step;
    step.action = [&pairs](sh4::Ctx& c, Memory& m) {
        pairs.emplace_back(c.r[4], c.r[5]);
        EXPECT_EQ(m.read32(kFirstParty + party::kBoxes), c.r[4] + actor::kCollisionBoxes);
        EXPECT_EQ(m.read32(kSecondParty + party::kOrigin), c.r[5]);
    };
    stubs.stub(kPairStep, step);
    stubs.stub(kPushApplication);
    stubs.allow(0x8c0b53dc);
    ASSERT_TRUE(run(fn_8c0b5434));
    EXPECT_EQ(pairs, (std::vector<std::pair<u32, u32>>{{fighter(0, 0), fighter(0, 2)},
                                                       {fighter(0, 2), fighter(0, 0)}}));
    EXPECT_EQ(stubs.calls_to(kPairStep)[0].r[2], 0u);
    EXPECT_EQ(stubs.calls_to(kPairStep)[0].r[3], 0u);
    EXPECT_EQ(stubs.calls.back().target, kPushApplication);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
