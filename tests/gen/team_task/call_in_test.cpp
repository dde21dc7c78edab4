// The call-in check of the team step: the switch code a request of the member now fighting
// gives, the request consumed whatever follows, and the call-in's placement, team state and
// signal, with the team's own member count and opponent look-up running translated.
#include <gtest/gtest.h>

#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_06/team_call_in.h"
#include "tests/gen/team_task/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBit23 = 0x00800000, kBit24 = 0x01000000;
constexpr u32 kSignalTable = 0x8c1296bc;

class CallIn : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (u32 a : {0x8c074b5cu, 0x8c074c20u, 0x8c074c4cu, 0x8c074d20u, 0x8c0a3bbeu,
                      0x8c0a37b8u, 0x8c0a3644u, 0x8c0a3614u})
            stubs.allow(a);
        mem.put16(kSignalTable, 0x0123);
        mem.put16(kSignalTable + 2, 0x0456);
    }
    void request(u32 slot, u32 bits) { mem.put32(actor_of(slot) + actor::kActionFlags498, bits); }
    u32 flags498(u32 slot) const { return mem.get32(actor_of(slot) + actor::kActionFlags498); }
};

TEST_F(CallIn, SwitchCodeOfTheMemberNowFighting) {
    struct Case {
        const char* name;
        u32 point_bits;
        u32 other_slot, other_bits;  // another member's bits (slot 3: none)
        u32 code;
        bool consumed;
    };
    const Case cases[] = {
        {"no request", 0x00400000, 3, 0, 0xffffffff, false},
        {"bit 24 alone: kind 1, position 1", kBit24 | 0x5, 3, 0, 0x11, true},
        {"bit 23, the fighter first in order: position 1", kBit23, 3, 0, 0x01, true},
        {"bits 23 and 24: bit 23 decides the kind", kBit23 | kBit24, 3, 0, 0x01, true},
        {"bit 23 on a later member too: the first in order decides", kBit23, 0, kBit23, 0x01, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        request(kOrder[0], c.point_bits);
        if (c.other_slot < 3) request(c.other_slot, c.other_bits);
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(fn_8c074b5c));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(flags498(kOrder[0]), c.consumed ? c.point_bits & ~(kBit23 | kBit24) : c.point_bits);
    }
}

TEST_F(CallIn, PositionFollowsTheFirstMemberWithBit23) {
    struct Case {
        const char* name;
        std::array<u8, 3> order;
        std::array<u32, 3> bits;  // per team slot
        u32 size;
        u32 position;
    };
    const Case cases[] = {
        {"only the caller, at position 0", {2, 0, 1}, {0, 0, kBit23}, 3, 1},
        {"the member at position 1 carries it first", {0, 2, 1}, {0, 0, kBit23}, 3, 0},
        {"the member at position 2 carries it", {0, 1, 2}, {0, 0, kBit23}, 3, 1},
        {"position 2 lies beyond a team of two", {0, 1, 2}, {0, 0, kBit23}, 2, 1},
        {"positions 1 and 2 carry it: position 1 first", {1, 2, 0}, {0, kBit23, kBit23}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        mem.put8(kPlayer + player::kSize, u8(c.size));
        for (u32 k = 0; k < 3; ++k) mem.put8(kPlayer + player::kOrder + k, c.order[k]);
        for (u32 slot = 0; slot < 3; ++slot) request(slot, c.bits[slot]);
        ctx.r[4] = actor_of(2);
        mem.put32(actor_of(2) + actor::kActionFlags498, kBit23);
        ASSERT_TRUE(run(fn_8c074c4c));
        EXPECT_EQ(ctx.r[0], c.position);
    }
    reset_team();
    request(2, kBit24);
    ctx.r[4] = actor_of(2);
    ASSERT_TRUE(run(fn_8c074c4c));
    EXPECT_EQ(ctx.r[0], 1u);
    ASSERT_TRUE(run(fn_8c074c20));
    EXPECT_EQ(ctx.r[0], 16u);
}

TEST_F(CallIn, CallsInWhenTheWholeTeamStands) {
    struct Case {
        const char* name;
        u32 bits;
        bool knocked_out;       // a member out: consumed, nothing called in
        bool no_control_task;   // the called member has no slot-control task
        bool no_fighter_task;   // ... or no fighter task
        bool called;
    };
    const Case cases[] = {
        {"bit 24: the member at position 1 comes in", kBit24, false, false, false, true},
        {"a member knocked out", kBit24, true, false, false, false},
        {"no slot-control task", kBit24, false, true, false, false},
        {"no fighter task", kBit24, false, false, true, false},
        {"no request", 0, false, false, false, false},
    };
    const u32 incoming_slot = kOrder[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        request(kOrder[0], c.bits);
        mem.put16(actor_of(incoming_slot) + actor::kContactFlags3a4, 0x0181);
        if (c.knocked_out)
            mem.put8(actor_of(kOrder[2]) + fighter_gauges::kGaugeState, fighter_gauges::kKnockedOut);
        if (c.no_control_task) mem.put32(kPlayer + player::kSlotTask5c + 4 * incoming_slot, 0);
        if (c.no_fighter_task) mem.put32(kPlayer + player::kFighterContext + 4 * incoming_slot, 0);
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c074ae8));
        EXPECT_EQ(flags498(kOrder[0]), 0u);
        EXPECT_EQ(requested(incoming_slot), c.called ? team_state::kStateCalledIn : team_state::kNoState);
        EXPECT_EQ(mem.get16(actor_of(incoming_slot) + actor::kSignalF2), c.called ? 0x0456u : 0u);
        if (!c.called) {
            for (const StoreRecord& s : field_stores())
                EXPECT_EQ(s.address, actor_of(kOrder[0]) + actor::kActionFlags498);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(mem.get8(kPlayer + player::kPoint), kOrder[0]);
        EXPECT_EQ(mem.get32(kPlayer + player::kActiveContext), fighter_task(kOrder[0]));
    }
}

TEST_F(CallIn, PlacesTheMemberFacingTheOtherWay) {
    struct Case {
        const char* name;
        u8 facing;
        u32 code;
        s16 x;
        u16 signal;
    };
    const Case cases[] = {
        {"facing +x: opponent x + 1248", 0x02, 0x01, 300 + 1248, 0x0123},
        {"facing -x: opponent x - 1248", 0x01, 0x11, 300 - 1248, 0x0456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        const u32 current = actor_of(kOrder[0]), incoming = actor_of(kOrder[1]);
        mem.put8(current + actor::kFacing, c.facing);
        mem.put16(kOpponent + actor::kX, 300);
        mem.put16(incoming + actor::kContactFlags3a4, 0x0181);
        mem.put_bytes(incoming + actor::kContactMade35c, std::vector<u8>(32, 0xee));
        mem.put32(incoming + actor::kFractionX, 7);
        mem.put32(incoming + actor::kFractionY, 8);
        ctx.r[4] = kRecord;
        ctx.r[5] = c.code;
        ASSERT_TRUE(run(fn_8c074d20));
        EXPECT_EQ(requested(kOrder[1]), team_state::kStateCalledIn);
        EXPECT_EQ(mem.get16(incoming + actor::kSignalF2), c.signal);
        EXPECT_EQ(stores_at(incoming + actor::kContactFlags3a4), (std::vector<u32>{0x01a1, 0x0181, 0x0101}));
        for (u32 offset : {0x35cu, 0x35eu, 0x36cu, 0x36eu}) EXPECT_EQ(mem.get8(incoming + offset), 0xee);
        for (u32 offset : {0x35du, 0x35fu, 0x36du, 0x36fu}) EXPECT_EQ(mem.get8(incoming + offset), 0);
        EXPECT_EQ(s16(mem.get16(incoming + actor::kX)), c.x);
        EXPECT_EQ(mem.get16(incoming + actor::kY), 672u);
        EXPECT_EQ(mem.get32(incoming + actor::kFractionX), 0u);
        EXPECT_EQ(mem.get32(incoming + actor::kFractionY), 0u);
        EXPECT_EQ(mem.get8(incoming + actor::kFacing), c.facing ^ 2);
        EXPECT_EQ(mem.get8(kRecord + team_state::kFacingCopy), c.facing ^ 2);
        EXPECT_EQ(mem.get16(kRecord + team_state::kAnchorX), 300u);
        // Every field store carries the call-in's own address.
        for (const StoreRecord& s : field_stores()) EXPECT_EQ(s.pc, 0x8c074d20u);
    }
}

TEST_F(CallIn, BesideTheFighterNegatesTheOffsetsInPlace) {
    const u32 current = actor_of(kOrder[0]), incoming = actor_of(kOrder[1]);
    mem.put8(kRecord + team_state::kCallinFlags, team_state::kCallinBeside);
    mem.put16(kRecord + team_state::kCallinDx, 100);
    mem.put16(kRecord + team_state::kCallinDy, u16(-20));
    mem.put16(kRecord + team_state::kCallinSignal, 0x0777);
    mem.put16(current + actor::kX, 1000);
    mem.put16(current + actor::kY, 600);
    struct Pass {
        u8 facing;
        s16 x, y, dx, dy;
    };
    // Facing bit 1 clear negates dx, bit 0 clear negates dy; the record keeps the result.
    const Pass passes[] = {
        {0x00, 900, 620, -100, 20},
        {0x00, 1100, 580, 100, -20},
        {0x03, 1100, 580, 100, -20},
        {0x02, 1100, 620, 100, 20},
    };
    for (const Pass& p : passes) {
        mem.put8(current + actor::kFacing, p.facing);
        ctx.r[4] = kRecord;
        ctx.r[5] = 0x01;
        ASSERT_TRUE(run(fn_8c074d20));
        EXPECT_EQ(requested(kOrder[1]), team_state::kStateCalledInBeside);
        EXPECT_EQ(mem.get16(incoming + actor::kSignalF2), 0x0777u);
        EXPECT_EQ(s16(mem.get16(incoming + actor::kX)), p.x);
        EXPECT_EQ(s16(mem.get16(incoming + actor::kY)), p.y);
        EXPECT_EQ(s16(mem.get16(kRecord + team_state::kCallinDx)), p.dx);
        EXPECT_EQ(s16(mem.get16(kRecord + team_state::kCallinDy)), p.dy);
        EXPECT_EQ(mem.get8(incoming + actor::kFacing), p.facing ^ 2);
    }
}

}  // namespace
}  // namespace orvex::gen::test
