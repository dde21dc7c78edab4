// The five regeneration timers: the shared countdown, each member's gates (which stop the timer
// where it stands) and each member's clamp.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/fighter_gauges.h"
#include "tests/gen/fighter_gauges/gauge_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_gauges;

struct Member {
    const char* name;
    sh4::GuestFn fn;
    u32 timer, period, amount;
};
const Member kHealthRegen{"standby health", fn_8c077108, kHealthRegenTimer, kHealthRegenPeriod,
                          kHealthRegenAmount};
const Member kDrift{"limit drift", fn_8c07731a, kLimitDriftTimer, kLimitDriftPeriod, kLimitDriftAmount};
const Member kStunRegen{"stun", fn_8c0775c8, kStunRegenTimer, kStunRegenPeriod, kStunRegenAmount};
const Member kGuardRegen{"guard", fn_8c07775a, kGuardRegenTimer, kGuardRegenPeriod, kGuardRegenAmount};
const Member kTagFill{"tag gauge", fn_8c077838, kTagFillTimer, kTagFillPeriod, kTagFillAmount};

class GaugeRegeneration : public GaugeTest {
protected:
    // Each member ungated: the health regeneration on a standby member below its limit, the
    // tag refill with fight_flags bit 2; gauges at 50 (health 40, limit 100).
    void ungated(const Member& m) {
        slot_gauges(40, 100, 50, 50);
        mem.put32(kPlayer + kTagGauge, 50);
        mem.put32(kFightFlags, kTagRefill);
        if (m.fn == fn_8c077108) mem.put8(kPlayer + game_state::kPoint, 0);
    }
    s32 gauge(const Member& m) const {
        if (m.fn == fn_8c077108) return slot16(kHealth);
        if (m.fn == fn_8c07731a) return slot16(kHealthLimit);
        if (m.fn == fn_8c0775c8) return slot16(kStun);
        if (m.fn == fn_8c07775a) return slot16(kGuard);
        return s32(mem.get32(kPlayer + kTagGauge));
    }
    void set_member(const Member& m, s16 timer, s16 period, s16 amount) {
        put_actor16(m.timer, timer);
        put_actor16(m.period, period);
        put_actor16(m.amount, amount);
    }
};

TEST_F(GaugeRegeneration, StepOnceEveryPeriodPlusOneCalls) {
    for (const Member* m : {&kHealthRegen, &kDrift, &kStunRegen, &kGuardRegen, &kTagFill}) {
        SCOPED_TRACE(m->name);
        SetUp();
        ungated(*m);
        set_member(*m, 0, 9, 3);
        const s32 start = gauge(*m);
        ASSERT_TRUE(run(m->fn));
        EXPECT_EQ(gauge(*m), start + 3);
        EXPECT_EQ(actor16(m->timer), 9);
        for (s16 left = 8; left >= 0; --left) {
            ASSERT_TRUE(run(m->fn));
            EXPECT_EQ(actor16(m->timer), left);
            EXPECT_EQ(gauge(*m), start + 3);
        }
        ASSERT_TRUE(run(m->fn));
        EXPECT_EQ(gauge(*m), start + 6);
        EXPECT_EQ(actor16(m->timer), 9);
    }
}

TEST_F(GaugeRegeneration, GatesStopTheTimerWhereItStands) {
    struct Case {
        const char* name;
        const Member* member;
        std::function<void(GaugeTest&, FixtureMemory&)> gate;
        bool standby_timer_set = false;
    };
    auto frozen = [](GaugeTest&, FixtureMemory& m) { m.put32(kFightFlags, kTagRefill | 0x10000); };
    auto out = [](GaugeTest&, FixtureMemory& m) { m.put8(kActor + kGaugeState, 0x80); };
    auto at = [](u32 offset, u16 v) {
        return [=](GaugeTest&, FixtureMemory& m) { m.put16(kTeamSlot + offset, v); };
    };
    const Case cases[] = {
        {"health: frozen", &kHealthRegen, frozen},
        {"health: knocked out", &kHealthRegen, out},
        {"health: the member now playing", &kHealthRegen,
         [](GaugeTest&, FixtureMemory& m) { m.put8(kPlayer + game_state::kPoint, kSlot); }},
        {"health: no standby regeneration", &kHealthRegen,
         [](GaugeTest&, FixtureMemory& m) { m.put32(kActor + actor::kActionFlags49c, kNoStandbyRegen49c); }},
        {"health: at its limit", &kHealthRegen, at(kHealth, 100), true},
        {"drift: frozen", &kDrift, frozen},
        {"drift: knocked out", &kDrift, out},
        {"stun: frozen", &kStunRegen, frozen},
        {"stun: knocked out", &kStunRegen, out},
        {"stun: full", &kStunRegen, at(kStun, 112)},
        {"guard: frozen", &kGuardRegen, frozen},
        {"guard: knocked out", &kGuardRegen, out},
        {"guard: full", &kGuardRegen, at(kGuard, 112)},
        {"tag: frozen", &kTagFill, frozen},
        {"tag: knocked out", &kTagFill, out},
        {"tag: refill bit clear", &kTagFill, [](GaugeTest&, FixtureMemory& m) { m.put32(kFightFlags, 0); }},
        {"tag: a standby member", &kTagFill,
         [](GaugeTest&, FixtureMemory& m) { m.put8(kPlayer + game_state::kPoint, 0); }},
        {"tag: full", &kTagFill, [](GaugeTest&, FixtureMemory& m) { m.put32(kPlayer + kTagGauge, 224); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ungated(*c.member);
        set_member(*c.member, 0, 9, 3);
        c.gate(*this, mem);
        const s32 start = gauge(*c.member);
        for (int call = 0; call < 2; ++call) {
            mem.put16(kPlayer + kStandbyTimer, 0);
            ASSERT_TRUE(run(c.member->fn));
            EXPECT_EQ(gauge(*c.member), start);
            EXPECT_EQ(actor16(c.member->timer), 0);
            EXPECT_EQ(mem.get16(kPlayer + kStandbyTimer), c.standby_timer_set ? 600u : 0u);
        }
    }
}

TEST_F(GaugeRegeneration, ClampsAfterAStep) {
    struct Case {
        const char* name;
        const Member* member;
        s16 health, limit, stun, guard;
        s32 tag;
        s16 amount;
        s32 after;
    };
    const Case cases[] = {
        {"standby health stops at the limit", &kHealthRegen, 40, 50, 50, 50, 0, 20, 50},
        {"standby health loss has no floor", &kHealthRegen, 5, 50, 50, 50, 0, -20, -15},
        {"drift down stops at the health", &kDrift, 55, 60, 50, 50, 0, -10, 55},
        {"drift up stops at 112", &kDrift, 55, 108, 50, 50, 0, 10, 112},
        {"drift of an out member's limit to -1", &kDrift, -1, 3, 50, 50, 0, -10, -1},
        {"stun stops at 112", &kStunRegen, 50, 50, 111, 50, 0, 5, 112},
        {"stun loss has no floor", &kStunRegen, 50, 50, 2, 50, 0, -5, -3},
        {"guard stops at 112", &kGuardRegen, 50, 50, 50, 111, 0, 5, 112},
        {"tag below 112: whole amount", &kTagFill, 50, 50, 50, 50, 110, 7, 117},
        {"tag from 112: halved", &kTagFill, 50, 50, 50, 50, 112, 7, 115},
        {"tag stops at 224", &kTagFill, 50, 50, 50, 50, 223, 7, 224},
        {"tag halves toward zero", &kTagFill, 50, 50, 50, 50, 120, -5, 118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ungated(*c.member);
        slot_gauges(c.health, c.limit, c.stun, c.guard);
        mem.put32(kPlayer + kTagGauge, u32(c.tag));
        set_member(*c.member, 0, 4, c.amount);
        mem.clear_logs();
        ASSERT_TRUE(run(c.member->fn));
        EXPECT_EQ(gauge(*c.member), c.after);
        EXPECT_EQ(actor16(c.member->timer), 4);
    }
}

TEST_F(GaugeRegeneration, AStepStoresTheTimerThenThePeriodThenTheGauge) {
    ungated(kStunRegen);
    set_member(kStunRegen, 0, 9, 3);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0775c8));
    const std::vector<std::pair<u32, u32>> expected = {
        {0x8c0775c8, kActor + kStunRegenTimer},
        {0x8c0775c8, kActor + kStunRegenTimer},
        {0x8c0775c8, kTeamSlot + kStun},
    };
    EXPECT_EQ(field_stores(), expected);
    EXPECT_EQ(mem.stores[0].value, 0xffffu);
    EXPECT_EQ(mem.stores[1].value, 9u);
}

}  // namespace
}  // namespace orvex::gen::test
