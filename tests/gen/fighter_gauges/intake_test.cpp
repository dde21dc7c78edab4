// The intakes of the gauge step: health with the knock-out, health limit, stun and guard, and
// the stun intake block of the per-frame control, each over a table of cases.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/fighter_gauges.h"
#include "tests/gen/fighter_gauges/gauge_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_gauges;

constexpr u32 kOpposite = 0x8c0a3614;
constexpr u32 kOppositeCount = 0x8c0958a0;
constexpr u32 kOwnCount = 0x8c0958d4;
constexpr u32 kLargerOf = 0x8c0a557c;

class GaugeIntakes : public GaugeTest {
protected:
    void stub_knock_out_calls() {
        stubs.stub(kOpposite, returns(0x1200));  // only the low byte is passed on
        stubs.stub(kOppositeCount);
        stubs.stub(kOwnCount);
        StubResult larger;
        larger.action = [](sh4::Ctx& c, Memory&) { c.r[0] = std::max(s16(c.r[4]), s16(c.r[5])); };
        stubs.stub(kLargerOf, larger);
    }
};

TEST_F(GaugeIntakes, HealthTakesTheFrameAndClamps) {
    struct Case {
        const char* name;
        s16 health, limit, amount;
        u8 no_ko, state;
        bool frozen;
        s16 health_after, accumulator_after;
        u8 state_after;
    };
    const Case cases[] = {
        {"gain up to the limit", 50, 80, 40, 0, 0, false, 80, 0, 0},
        {"gain lowers a health above its limit", 90, 80, 1, 0, 0, false, 80, 0, 0},
        {"gain below the limit", 50, 80, 10, 0, 0, false, 60, 0, 0},
        {"loss clamps a health above 112", 130, 112, -5, 0, 0, false, 112, 0, 0},
        {"landing on 0 is no knock-out", 10, 112, -10, 0, 0, false, 0, 0, 0},
        {"no knock-out stops at 0", 10, 112, -30, 1, 0, false, 0, 0, 0},
        {"nothing collected", 50, 80, 0, 0, 0, false, 50, 0, 0},
        {"frozen drops the amount", 50, 80, -20, 0, 0, true, 50, 0, 0},
        {"knocked out keeps the accumulator", -1, -1, -20, 0, 0x80, false, -1, -20, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        slot_gauges(c.health, c.limit, 112, 112);
        put_actor16(kHealthAccumulator, c.amount);
        mem.put8(kActor + kNoKnockOut, c.no_ko);
        mem.put8(kActor + kGaugeState, c.state);
        put_actor16(kAccumulator4da, 5);
        freeze(c.frozen);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c076f60));
        EXPECT_EQ(slot16(kHealth), c.health_after);
        EXPECT_EQ(actor16(kHealthAccumulator), c.accumulator_after);
        EXPECT_EQ(gauge_state(), c.state_after);
        EXPECT_EQ(actor16(kAccumulator4da), 5);
        EXPECT_TRUE(stubs.calls.empty());
        expect_kept(before, {0, 1, 2, 3, 5, 6, 7});
    }
}

TEST_F(GaugeIntakes, KnockOutCountsAndRaisesTheHitMaximum) {
    struct Case {
        const char* name;
        u8 join_bits;
        s16 hit_max, hit_max_after;
        bool counted;
    };
    const Case cases[] = {
        {"counted, 7 stays", 0, 7, 7, true},
        {"counted, -3 becomes 4", 1, -3, 4, true},
        {"counted, 2 becomes 4", 2, 2, 4, true},
        {"both join bits: no counters", 3, 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stub_knock_out_calls();
        stubs.calls.clear();
        slot_gauges(20, 112, 112, 112);
        put_actor16(kHealthAccumulator, -25);
        put_actor16(kAccumulator4da, 10);
        put_actor16(kHitBudget, 40);
        put_actor16(kHitMax, c.hit_max);
        mem.put8(game_state::kJoinBits, c.join_bits);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c076f60));
        EXPECT_EQ(slot16(kHealth), -1);
        EXPECT_EQ(gauge_state(), 0x80);
        EXPECT_EQ(actor16(kAccumulator4da), 122);
        EXPECT_EQ(actor16(kHitBudget), 8);
        EXPECT_EQ(actor16(kHitMax), c.hit_max_after);
        std::vector<u32> targets;
        for (const StubCall& call : stubs.calls) targets.push_back(call.target);
        if (c.counted) {
            ASSERT_EQ(targets, (std::vector<u32>{kOpposite, kOppositeCount, kOwnCount, kLargerOf}));
            EXPECT_EQ(stubs.calls[0].r[0], kSide);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c077060u);
            EXPECT_EQ(stubs.calls[1].r[0], 0u);  // low byte of the opposite side's answer
            EXPECT_EQ(stubs.calls[1].pr, 0x8c077070u);
            EXPECT_EQ(stubs.calls[2].r[0], kSide);
            EXPECT_EQ(stubs.calls[2].r[1], kSlot);
            EXPECT_EQ(stubs.calls[2].pr, 0x8c077080u);
        } else {
            ASSERT_EQ(targets, (std::vector<u32>{kLargerOf}));
        }
        const StubCall& larger = stubs.calls.back();
        EXPECT_EQ(larger.r[0], u32(s32(c.hit_max)));
        EXPECT_EQ(larger.r[1], 4u);
        EXPECT_EQ(larger.pr, 0x8c077090u);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        // The frame: pr, then the actor, side and slot.
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{before.pr, kActor, kSide, kSlot}));
    }
}

TEST_F(GaugeIntakes, KnockOutBumpsBothSidesCounters) {
    stubs.allow(kOpposite);
    stubs.allow(kOppositeCount);
    stubs.allow(kOwnCount);
    stubs.stub(kLargerOf, returns(4));
    constexpr u32 kOther = game_state::kPlayerRecords;  // side 0, the opposite of side 1
    mem.put8(kOther + game_state::kB2b, 2);
    mem.put8(kPlayer + game_state::kB1, 0);  // not this slot: +0x26 counts
    slot_gauges(3, 112, 112, 112);
    put_actor16(kHealthAccumulator, -4);
    ASSERT_TRUE(run(fn_8c076f60));
    EXPECT_EQ(mem.get16(kOther + game_state::kP1c + 4), 1u);
    EXPECT_EQ(mem.get16(kPlayer + game_state::kP26), 1u);
    EXPECT_EQ(mem.get16(kPlayer + game_state::kP24), 0u);
}

TEST_F(GaugeIntakes, HealthLimitIntake) {
    struct Case {
        const char* name;
        s16 health, limit, amount;
        u8 state;
        bool frozen, standby;
        s16 limit_after;
    };
    const Case cases[] = {
        {"out member holds -1", -1, 40, 5, 0x80, false, false, -1},
        {"knocked out: limit = health", 30, 40, 5, 0x80, false, false, 30},
        {"frozen: limit = health", 30, 40, 5, 0, true, false, 30},
        {"standby drops the amount", 30, 40, 5, 0, false, true, 40},
        {"nothing collected", 30, 40, 0, 0, false, false, 40},
        {"raised", 30, 40, 5, 0, false, false, 45},
        {"raised to at most 112", 30, 100, 50, 0, false, false, 112},
        {"lowered back to the health", 30, 40, -20, 0, false, false, 30},
        {"a loss below the health stops at it", 0, 10, -20, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        slot_gauges(c.health, c.limit, 112, 112);
        put_actor16(kLimitAccumulator, c.amount);
        mem.put8(kActor + kGaugeState, c.state);
        freeze(c.frozen);
        if (c.standby) mem.put8(kPlayer + game_state::kPoint, 0);
        ASSERT_TRUE(run(fn_8c07720e));
        EXPECT_EQ(slot16(kHealthLimit), c.limit_after);
        EXPECT_EQ(actor16(kLimitAccumulator), 0);
        EXPECT_EQ(slot16(kHealth), c.health);
    }
}

TEST_F(GaugeIntakes, StunAndGuardIntakes) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 accumulator, gauge;
        s16 value, amount;
        u8 state;
        u32 flags494, flags49c;
        bool frozen;
        s16 value_after;
        u8 state_after;
        bool side_flag;
    };
    const Case cases[] = {
        {"stun loss", fn_8c0774c8, kStunAccumulator, kStun, 50, -20, 0, 0, 0, false, 30, 0, false},
        {"stun gain has no upper clamp", fn_8c0774c8, kStunAccumulator, kStun, 110, 20, 0, 0, 0, false, 130, 0, false},
        {"stun runs out at 0", fn_8c0774c8, kStunAccumulator, kStun, 10, -30, 0, 0, 0, false, 0, 0x40, true},
        {"stun blocked", fn_8c0774c8, kStunAccumulator, kStun, 10, -30, 0, 0, 0x200, false, 10, 0, false},
        {"stun frozen", fn_8c0774c8, kStunAccumulator, kStun, 10, -30, 0, 0, 0, true, 10, 0, false},
        {"stun knocked out", fn_8c0774c8, kStunAccumulator, kStun, 10, -30, 0x80, 0, 0, false, 10, 0x80, false},
        {"guard loss", fn_8c07768c, kGuardAccumulator, kGuard, 50, -20, 0, 0, 0, false, 30, 0, false},
        {"guard breaks at 0", fn_8c07768c, kGuardAccumulator, kGuard, 10, -11, 0, 0, 0, false, 0, 0x20, false},
        {"guard immune", fn_8c07768c, kGuardAccumulator, kGuard, 10, -30, 0, 0x200, 0, false, 10, 0, false},
        {"guard already broken", fn_8c07768c, kGuardAccumulator, kGuard, 10, -30, 0x20, 0, 0, false, 10, 0x20, false},
        {"guard knocked out", fn_8c07768c, kGuardAccumulator, kGuard, 10, -30, 0x80, 0, 0, false, 10, 0x80, false},
        {"guard frozen", fn_8c07768c, kGuardAccumulator, kGuard, 10, -30, 0, 0, 0, true, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put16(kTeamSlot + c.gauge, u16(c.value));
        put_actor16(c.accumulator, c.amount);
        mem.put8(kActor + kGaugeState, c.state);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put32(kPlayer + player::kFlags0c, 0x1);
        freeze(c.frozen);
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(slot16(c.gauge), c.value_after);
        EXPECT_EQ(actor16(c.accumulator), 0);
        EXPECT_EQ(gauge_state(), c.state_after);
        EXPECT_EQ(mem.get32(kPlayer + player::kFlags0c), c.side_flag ? 0x41u : 0x1u);
        for (auto [pc, address] : field_stores()) EXPECT_EQ(pc, c.fn == fn_8c0774c8 ? 0x8c0774c8u : 0x8c07768cu);
    }
}

TEST_F(GaugeIntakes, StunBlockKeepsTheBitWhileStunnedOrCounting) {
    struct Case {
        const char* name;
        u8 state;
        s16 timer;
        bool frozen;
        u32 flags_before, flags_after;
        s16 timer_after;
        u32 r0;
    };
    const Case cases[] = {
        {"timer 1 runs out: cleared", 0, 1, false, 0x200, 0x0, 0, 0x49c},
        {"timer 0, not stunned: cleared", 0, 0, false, 0x200, 0x0, 0, 0x49c},
        {"timer counting: set", 0, 5, false, 0x1, 0x201, 4, 4},
        {"stunned, timer 0: set", 0x40, 0, false, 0x0, 0x200, 0, 0x40},
        {"stunned and counting: set", 0x60, 3, false, 0x0, 0x200, 2, 0x60},
        {"knocked out: untouched", 0xc0, 3, false, 0x0, 0x0, 3, 0xc0},
        {"frozen: untouched", 0x20, 3, true, 0x200, 0x200, 3, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put8(kActor + kGaugeState, c.state);
        put_actor16(kStunBlockTimer, c.timer);
        mem.put32(kActor + actor::kActionFlags49c, c.flags_before);
        freeze(c.frozen);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0773f8));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags49c), c.flags_after);
        EXPECT_EQ(actor16(kStunBlockTimer), c.timer_after);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        // The 28-byte frame: +0 the gauge block up to +24 the actor (+20 unused).
        const u32 sp = before.r[15] - 28;
        EXPECT_EQ(mem.get32(sp + 24), kActor);
        EXPECT_EQ(mem.get32(sp + 16), kSide);
        EXPECT_EQ(mem.get32(sp + 12), kSlot);
        EXPECT_EQ(mem.get32(sp + 8), kPlayer);
        EXPECT_EQ(mem.get32(sp + 4), kTeamSlot);
        EXPECT_EQ(mem.get32(sp + 0), kActor + kGaugeBase);
    }
}

}  // namespace
}  // namespace orvex::gen::test
