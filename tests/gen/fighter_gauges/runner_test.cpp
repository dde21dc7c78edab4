// The gauge step runner: its members in their fixed order, each with the ActorRecord reloaded
// from the stack, and a knock-out found by the health intake holding every later gauge.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/fighter_gauges.h"
#include "tests/gen/fighter_gauges/gauge_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_gauges;

constexpr u32 kMembers[] = {0x8c0770f8, 0x8c076f60, 0x8c077108, 0x8c07731a, 0x8c07720e, 0x8c0774c8,
                            0x8c0775c8, 0x8c07768c, 0x8c07775a, 0x8c07782e, 0x8c077838};

class GaugeRunner : public GaugeTest {
protected:
    // The members run as translated; the knock-out's counters too, its maximum is stubbed.
    void members_run() {
        for (u32 member : kMembers) stubs.allow(member);
        stubs.allow(0x8c0a3614);
        stubs.allow(0x8c0958a0);
        stubs.allow(0x8c0958d4);
        stubs.stub(0x8c0a557c, returns(4));
    }
};

TEST_F(GaugeRunner, CallsTheMembersInOrderWithTheActorEachTime) {
    StubResult clobber;
    clobber.action = [](sh4::Ctx& c, Memory&) { c.r[4] = 0xdeadbeef; };
    for (u32 member : kMembers) stubs.stub(member, clobber);
    const sh4::Ctx before = regs();
    EXPECT_EQ(run_cycles(fn_8c076f10), 39u);  // entry, 2 pushes, 11 x (reload, call), pop, return
    ASSERT_EQ(stubs.calls.size(), std::size(kMembers));
    for (u32 i = 0; i < std::size(kMembers); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stubs.calls[i].target, kMembers[i]);
        EXPECT_EQ(stubs.calls[i].pr, 0x8c076f20 + 4 * i);
        EXPECT_EQ(stubs.calls[i].r[0], kActor);
    }
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.pr, kActor}));
    EXPECT_EQ(ctx.pr, before.pr);
    EXPECT_EQ(ctx.r[15], before.r[15]);
}

TEST_F(GaugeRunner, AKnockOutHoldsEveryLaterGauge) {
    members_run();
    mem.put32(kFightFlags, kTagRefill);
    mem.put32(kPlayer + kTagGauge, 100);
    slot_gauges(10, 80, 50, 50);
    put_actor16(kHealthAccumulator, -30);
    put_actor16(kLimitAccumulator, 20);
    put_actor16(kStunAccumulator, -5);
    put_actor16(kGuardAccumulator, -5);
    for (u32 timer : {kHealthRegenTimer, kLimitDriftTimer, kStunRegenTimer, kGuardRegenTimer, kTagFillTimer})
        put_actor16(timer, 3);
    ASSERT_TRUE(run(fn_8c076f10));
    EXPECT_EQ(gauge_state(), 0x80);
    EXPECT_EQ(slot16(kHealth), -1);
    EXPECT_EQ(slot16(kHealthLimit), -1);
    EXPECT_EQ(slot16(kStun), 50);
    EXPECT_EQ(slot16(kGuard), 50);
    EXPECT_EQ(mem.get32(kPlayer + kTagGauge), 100u);
    for (u32 accumulator : {kHealthAccumulator, kLimitAccumulator, kStunAccumulator, kGuardAccumulator})
        EXPECT_EQ(actor16(accumulator), 0);
    for (u32 timer : {kHealthRegenTimer, kLimitDriftTimer, kStunRegenTimer, kGuardRegenTimer, kTagFillTimer})
        EXPECT_EQ(actor16(timer), 3);
}

TEST_F(GaugeRunner, AFrameOfDamageAndRegeneration) {
    members_run();
    mem.put32(kFightFlags, kTagRefill);
    mem.put32(kPlayer + kTagGauge, 100);
    slot_gauges(90, 100, 111, 30);
    put_actor16(kHealthAccumulator, -20);  // 70
    put_actor16(kLimitAccumulator, -40);   // 60: at least the health, 70
    put_actor16(kStunAccumulator, -11);    // 100, then +4 regenerated
    put_actor16(kGuardAccumulator, -31);   // broken at 0, then +2 regenerated
    put_actor16(kStunRegenAmount, 4);
    put_actor16(kGuardRegenAmount, 2);
    put_actor16(kTagFillAmount, 6);
    ASSERT_TRUE(run(fn_8c076f10));
    EXPECT_EQ(slot16(kHealth), 70);
    EXPECT_EQ(slot16(kHealthLimit), 70);
    EXPECT_EQ(slot16(kStun), 104);
    EXPECT_EQ(slot16(kGuard), 2);
    EXPECT_EQ(gauge_state(), kGuardRanOut);
    EXPECT_EQ(mem.get32(kPlayer + kTagGauge), 106u);
}

TEST_F(GaugeRunner, EmptyMembersChangeNothing) {
    for (sh4::GuestFn fn : {fn_8c0770f8, fn_8c07782e}) {
        const sh4::Ctx before = regs();
        mem.clear_logs();
        EXPECT_EQ(run_cycles(fn), 3u);
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before, {});
    }
}

}  // namespace
}  // namespace orvex::gen::test
