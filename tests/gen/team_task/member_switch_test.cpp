// The member switch of the team step: the switch code and team_request_10 a request gives, the
// request consumed whatever follows, the team states, signal and contact state of both members,
// the incoming member's placement by kind, and the fighting order swapped or rotated. The block
// copies, the member count and the side look-up run translated.
#include <gtest/gtest.h>

#include "gen/records/fighter_gauges.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_06/member_switch.h"
#include "tests/gen/team_task/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSignalTable = 0x8c110d48, kEnterTable = 0x8c110d50, kLeaveTable = 0x8c110d60;
constexpr u16 kSignals[4] = {0x1000, 0x1001, 0x1002, 0x1003};
constexpr u32 kEnter[4] = {0xabcdef11, 0xabcdef12, 0xabcdef13, 0xabcdef14};
constexpr u32 kLeave[4] = {0x12345621, 0x12345622, 0x12345623, 0x12345624};
constexpr u32 kViewLeftInner = 0x8c27ca84, kViewRightInner = 0x8c27ca86;

class MemberSwitch : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (u32 a : {0x8c075090u, 0x8c0751b8u, 0x8c075216u, 0x8c075244u, 0x8c075262u, 0x8c0757d4u,
                      0x8c07587au, 0x8c0a3bbeu, 0x8c0a3614u, 0x8c0fc658u, 0x8c0fc4f4u})
            stubs.allow(a);
        // The block copies' entry tables come with the program image.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 k = 0; k < 4; ++k) {
            mem.put16(kSignalTable + 2 * k, kSignals[k]);
            mem.put32(kEnterTable + 4 * k, kEnter[k]);
            mem.put32(kLeaveTable + 4 * k, kLeave[k]);
        }
    }
    void request(u32 bits) { mem.put32(point_actor() + actor::kActionFlags498, bits); }
    void set_order(std::array<u8, 3> order) {
        for (u32 k = 0; k < 3; ++k) {
            mem.put8(kPlayer + player::kOrder + k, order[k]);
            mem.put8(player::team_slot(kSide, order[k]) + player::kSlotOrderPosition, u8(k));
        }
        mem.put8(kPlayer + player::kPoint, order[0]);
        mem.put32(kPlayer + player::kActiveContext, fighter_task(order[0]));
    }
    u8 order_position(u32 slot) const {
        return mem.get8(player::team_slot(kSide, slot) + player::kSlotOrderPosition);
    }
};

TEST_F(MemberSwitch, SwitchCodeAndRequestKind) {
    struct Case {
        const char* name;
        u32 bits;
        u32 code;
        u8 team_request;
    };
    const Case cases[] = {
        {"bit 15", 0x00008000, 0x00, 1},       {"bit 16", 0x00010000, 0x01, 2},
        {"bit 17", 0x00020000, 0x10, 1},       {"bit 18", 0x00040000, 0x11, 2},
        {"bit 19", 0x00080000, 0x20, 1},       {"bit 20", 0x00100000, 0x21, 2},
        {"bit 21", 0x00200000, 0x30, 3},       {"bit 22", 0x00400000, 0x31, 3},
        {"bits 16 and 17: kind 0, position 1", 0x00030000, 0x00, 2},
        {"bits 18 and 21: kind 1, position 1, request 3", 0x00240000, 0x10, 3},
        {"no request bit", 0x00807fff, 0xffffffff, 0x77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        mem.put8(kPlayer + player::kTeamRequest10, 0x77);
        request(c.bits | 0x80000001);
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(fn_8c075090));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get8(kPlayer + player::kTeamRequest10), c.team_request);
        EXPECT_EQ(mem.get32(point_actor() + actor::kActionFlags498), (c.bits | 0x80000001) & 0xff807fff);
    }
    // Without a fighter task (or its ActorRecord) nothing is taken.
    for (bool no_task : {true, false}) {
        reset_team();
        mem.put8(kPlayer + player::kTeamRequest10, 0x77);
        request(0x00010000);
        if (no_task)
            mem.put32(kPlayer + player::kFighterContext + 4 * kOrder[0], 0);
        else
            mem.put32(fighter_task(kOrder[0]) + actor_context::kTaskData, 0);
        ctx.r[4] = kRecord;
        ASSERT_TRUE(run(fn_8c075090));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get8(kPlayer + player::kTeamRequest10), 0x77);
        EXPECT_TRUE(field_stores().empty());
    }
}

TEST_F(MemberSwitch, SwitchesMembersAndTheOrder) {
    struct Case {
        const char* name;
        std::array<u8, 3> order;
        u32 bits;
        u32 kind;
        u32 incoming;
        std::array<u8, 3> order_after;
    };
    const Case cases[] = {
        {"bit 16: position 2 comes in, positions 0 and 2 swap", {2, 0, 1}, 0x00010000, 0, 1, {1, 0, 2}},
        {"bit 17: position 1 comes in, positions 0 and 1 swap", {2, 0, 1}, 0x00020000, 1, 0, {0, 2, 1}},
        {"bit 21: the order rotates", {0, 1, 2}, 0x00200000, 3, 1, {1, 2, 0}},
        {"bit 22: position 2 comes in while the order rotates", {0, 1, 2}, 0x00400000, 3, 2, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        set_order(c.order);
        const u32 current_slot = c.order[0];
        const u32 current = actor_of(current_slot), incoming = actor_of(c.incoming);
        request(c.bits);
        mem.put16(current + actor::kContactFlags3a4, 0x0101);
        mem.put16(incoming + actor::kContactFlags3a4, 0x01a1);
        mem.put_bytes(current + actor::kContactMade35c, std::vector<u8>(32, 0xee));
        mem.put_bytes(incoming + actor::kContactMade35c, std::vector<u8>(32, 0xee));
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c075006));
        EXPECT_EQ(mem.get32(current + actor::kActionFlags498), 0u);
        EXPECT_EQ(requested(current_slot), u8(kLeave[c.kind]));
        EXPECT_EQ(requested(c.incoming), u8(kEnter[c.kind]));
        EXPECT_EQ(mem.get16(incoming + actor::kSignalF2), kSignals[c.kind]);
        EXPECT_EQ(mem.get16(current + actor::kContactFlags3a4), 0x0121u);
        EXPECT_EQ(stores_at(incoming + actor::kContactFlags3a4), (std::vector<u32>{0x0181, 0x0101}));
        for (u32 a : {current, incoming}) {
            for (u32 offset : {0x35du, 0x35fu, 0x36du, 0x36fu}) EXPECT_EQ(mem.get8(a + offset), 0);
            for (u32 offset : {0x35cu, 0x35eu, 0x36cu, 0x36eu}) EXPECT_EQ(mem.get8(a + offset), 0xee);
        }
        EXPECT_EQ(mem.get8(kPlayer + player::kPoint), c.incoming);
        EXPECT_EQ(mem.get32(kPlayer + player::kActiveContext), fighter_task(c.incoming));
        EXPECT_EQ(mem.get16(kPlayer + player::kTimer34), 600u);
        EXPECT_EQ(order(), c.order_after);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(order_position(c.order_after[k]), k);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(MemberSwitch, ConsumesTheRequestWithoutASwitch) {
    struct Case {
        const char* name;
        std::array<bool, 3> out;  // knocked out, per team slot
        u32 missing_word;         // PlayerRecord word cleared (0: none)
        u8 order_byte;            // order[2] (the incoming position)
        bool switched;
    };
    const u32 incoming_slot = kOrder[2];
    const Case cases[] = {
        {"every member out", {true, true, true}, 0, kOrder[2], false},
        {"incoming slot without a slot-control task", {false, false, false},
         player::kSlotTask5c + 4 * incoming_slot, kOrder[2], false},
        {"incoming slot without a fighter task", {false, false, false},
         player::kFighterContext + 4 * incoming_slot, kOrder[2], false},
        {"current slot without a slot-control task", {false, false, false},
         player::kSlotTask5c + 4 * kOrder[0], kOrder[2], false},
        {"an order byte that names no slot", {false, false, false}, 0, 7, false},
        {"one member out: the forwarding road switches", {false, false, true}, 0, kOrder[2], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        mem.put8(kPlayer + player::kOrder + 2, c.order_byte);
        for (u32 slot = 0; slot < 3; ++slot)
            mem.put8(actor_of(slot) + fighter_gauges::kGaugeState, c.out[slot] ? 0x80 : 0);
        if (c.missing_word) mem.put32(kPlayer + c.missing_word, 0);
        request(0x00010000);
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c075006));
        EXPECT_EQ(mem.get32(actor_of(kOrder[0]) + actor::kActionFlags498), 0u);
        EXPECT_EQ(mem.get8(kPlayer + player::kTeamRequest10), 2);
        if (c.switched) {
            EXPECT_EQ(mem.get8(kPlayer + player::kPoint), incoming_slot);
            EXPECT_EQ(requested(incoming_slot), u8(kEnter[0]));
            continue;
        }
        const std::vector<StoreRecord> stores = field_stores();
        // team_request_10 1, then 2 for bit 16, then the request bits cleared: nothing else.
        ASSERT_EQ(stores.size(), 3u);
        EXPECT_EQ(stores[0].address, kPlayer + player::kTeamRequest10);
        EXPECT_EQ(stores[0].value, 1u);
        EXPECT_EQ(stores[1].address, kPlayer + player::kTeamRequest10);
        EXPECT_EQ(stores[1].value, 2u);
        EXPECT_EQ(stores[2].address, actor_of(kOrder[0]) + actor::kActionFlags498);
    }
}

TEST_F(MemberSwitch, PlacesTheIncomingMemberByKind) {
    struct Case {
        const char* name;
        u32 code;
        u8 facing;
        s16 current_x;
        s16 x;
        u8 incoming_facing;
        u16 anchor;
    };
    // Own recorded x 500, the opponent's 1000, the view's inner bounds 400 and 1500.
    const Case cases[] = {
        {"kind 0 facing +x: own x - 820", 0x00, 0x03, 0, -320, 0x03, 500},
        {"kind 0 facing -x: own x + 820", 0x01, 0x01, 0, 1320, 0x01, 500},
        {"kind 1: the opponent's x", 0x10, 0x00, 0, 1820, 0x00, 1000},
        {"kind 2 as kind 0", 0x21, 0x02, 0, -320, 0x02, 500},
        {"kind 3 left of the opponent: left bound - 820, facing +x", 0x30, 0x01, 999, -420, 0x03, 400},
        {"kind 3 right of the opponent: right bound + 820, facing -x", 0x31, 0x03, 1000, 2320, 0x01,
         1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_team();
        mem.put16(kPlayer + player::kFighterX1f0, 500);
        mem.put16(kOpponentPlayer + player::kFighterX1f0, 1000);
        mem.put16(kViewLeftInner, 400);
        mem.put16(kViewRightInner, 1500);
        mem.put8(point_actor() + actor::kFacing, c.facing);
        mem.put16(point_actor() + actor::kX, u16(c.current_x));
        const u32 incoming = actor_of(kOrder[(c.code & 15) + 1]);
        mem.put32(incoming + actor::kFractionX, 5);
        mem.put32(incoming + actor::kFractionY, 6);
        ctx.r[4] = kRecord;
        ctx.r[5] = c.code;
        ASSERT_TRUE(run(fn_8c075262));
        EXPECT_EQ(s16(mem.get16(incoming + actor::kX)), c.x);
        EXPECT_EQ(mem.get16(incoming + actor::kY), 672u);
        EXPECT_EQ(mem.get32(incoming + actor::kFractionX), 0u);
        EXPECT_EQ(mem.get32(incoming + actor::kFractionY), 0u);
        EXPECT_EQ(mem.get8(incoming + actor::kFacing), c.incoming_facing);
        EXPECT_EQ(mem.get8(kRecord + team_state::kFacingCopy), c.facing);
        EXPECT_EQ(mem.get16(kRecord + team_state::kAnchorX), c.anchor);
    }
}

TEST_F(MemberSwitch, OrderUpdatesCoverAllThreePositions) {
    // A team of two still has its third position moved.
    mem.put8(kPlayer + player::kSize, 2);
    ctx.r[4] = kSide;
    ASSERT_TRUE(run(fn_8c07587a));
    EXPECT_EQ(order(), (std::array<u8, 3>{0, 1, 2}));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(order_position(order()[k]), k);
    ctx.r[4] = kSide;
    ctx.r[5] = 0;
    ctx.r[6] = 2;
    ASSERT_TRUE(run(fn_8c0757d4));
    EXPECT_EQ(order(), (std::array<u8, 3>{2, 1, 0}));
    EXPECT_EQ(order_position(2), 0);
    EXPECT_EQ(order_position(0), 2);
}

}  // namespace
}  // namespace orvex::gen::test
