// A fighter's reaction countdown and pending action steps, run as task handlers on a task whose
// data record names the fighter through its descriptor.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/reaction_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c2f0000;         // the task the handler runs for
constexpr u32 kObject = 0x8c300000;       // its data record
constexpr u32 kFighterTask = 0x8c2f0100;  // the fighter context of the descriptor
constexpr u32 kFighter = 0x8c301000;      // F
constexpr u32 kLinked = 0x8c302000;
constexpr u32 kDescriptor = 2 << 2 | 1 << 4 | 0x100;  // side 2, slot 1

constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kFighterControl = 0x8c076870;
constexpr u32 kRecordAdd = 0x8c0abf18;
constexpr u32 kSelector = 0x8c0a4390;
constexpr u32 kActionSwitch = 0x8c06e3a8;
constexpr u32 kStatusStep = 0x8c075952;
constexpr u32 kTeamHealth = 0x8c0a3a60;
constexpr u32 kGameEvent = 0x8c0a2060;
constexpr u32 kLinkedActor = 0x8c0d0514;

class ReactionSteps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        reset();
    }
    void reset() {
        for (u32 a : {kObject, kFighter, kLinked})
            for (u32 off = 0; off < actor::kRecordSize; off += 4) mem.put32(a + off, 0);
        mem.put32(kTask + task::kData, kObject);
        mem.put32(kObject + actor::kDescriptor, kDescriptor);
        mem.put32(kFighterTask + task::kData, kFighter);
        mem.put32(kFighter + actor::kDescriptor, kDescriptor);
        mem.put16(kFighter + actor::kRequestedActionF0, 0x7777);
        mem.put8(kFighter + actor::kReactionCountdown57d, 10);
        mem.put8(kFighter + actor::kLatchMode57e, 0xff);
        mem.put32(player::record(2) + player::kFlags0c, 0);
        mem.put8(player::record(2) + player::kSize, 2);
        mem.put32(actor_context::kFightFlags, 0);
        stubs.stub(kFighterContext, returns(kFighterTask));
        for (u32 t : {kFighterControl, kRecordAdd, kActionSwitch, kStatusStep}) stubs.stub(t, {});
        stubs.stub(kSelector, returns(0xffffffff));
        stubs.stub(kTeamHealth, returns(0));
        stubs.stub(kGameEvent, returns(0));
        stubs.script(kLinkedActor, {returns(kLinked), returns(0)});
    }
    void go(sh4::GuestFn fn) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        ASSERT_FALSE(stubs.calls.empty());
        EXPECT_EQ(stubs.calls[0].target, kFighterContext);
        EXPECT_EQ(stubs.calls[0].r[0], kDescriptor);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (std::size_t i = 1; i < stubs.calls.size(); ++i) out.push_back(stubs.calls[i].target);
        return out;
    }
};

TEST_F(ReactionSteps, LatchModeByteRunsDownToOff) {
    struct Case {
        u8 before, after;
        bool ran_out;
    };
    const Case cases[] = {{1, 0xff, true}, {3, 2, false}, {0, 0, false}, {0x80, 0x80, false}, {0xff, 0xff, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.before));
        reset();
        mem.put8(kFighter + actor::kLatchMode57e, c.before);
        mem.put32(kFighter + actor::kStateFlags270, 0x1);
        mem.put16(kFighter + actor::kBits534, 0x1);
        go(fn_8c0ac13c);
        EXPECT_EQ(mem.get8(kFighter + actor::kLatchMode57e), c.after);
        EXPECT_EQ(mem.get32(kFighter + actor::kStateFlags270), c.ran_out ? 0x601u : 0x1u);
        EXPECT_EQ(mem.get16(kFighter + actor::kBits534), c.ran_out ? 0x401 : 0x1);
    }
}

TEST_F(ReactionSteps, ReactionCountdownEndsTheReactionWhenItReaches0) {
    struct Case {
        const char* what;
        u8 countdown, countdown_after;
        u16 bits534;
        u32 flags494;
        bool recorded;
        u16 bits534_after;
        u32 flags530_after;
        u8 f6_after;  // starts 0x33; byte_57f holds 9
    };
    const Case cases[] = {
        {"ends, bit 6 recorded", 1, 0, 0x0041, 0, true, 0x2001, 0, 9},
        {"ends, bit 6 clear", 1, 0, 0x0001, 0, false, 0x0001, 0, 9},
        {"ends, bit 0 and bit 9", 1, 0, 0x0000, 0x201, false, 0x0000, 0x80000000, 2},
        {"runs", 5, 4, 0x0041, 0x201, false, 0x0041, 0, 0x33},
        {"0 wraps, no end", 0, 0xff, 0x0041, 0x201, false, 0x0041, 0, 0x33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mem.put8(kFighter + actor::kReactionCountdown57d, c.countdown);
        mem.put16(kFighter + actor::kBits534, c.bits534);
        mem.put32(kFighter + actor::kActionFlags494, c.flags494);
        mem.put8(kFighter + actor::kSignalF6, 0x33);
        mem.put8(kFighter + actor::kLatchedValue, 9);
        go(fn_8c0ac13c);
        EXPECT_EQ(mem.get8(kFighter + actor::kReactionCountdown57d), c.countdown_after);
        EXPECT_EQ(mem.get16(kFighter + actor::kBits534), c.bits534_after);
        EXPECT_EQ(mem.get32(kFighter + actor::kObjectFlags530), c.flags530_after);
        EXPECT_EQ(mem.get8(kFighter + actor::kSignalF6), c.f6_after);
        std::vector<u32> order = {kFighterControl};
        if (c.recorded) order.push_back(kRecordAdd);
        order.push_back(kSelector);
        order.push_back(kStatusStep);
        EXPECT_EQ(targets(), order);
        if (c.recorded) {
            const StubCall add = stubs.calls_to(kRecordAdd)[0];
            EXPECT_EQ(add.r[0], kFighter);
            EXPECT_EQ(add.r[1], 0x2001u);
            EXPECT_EQ(add.pr, 0x8c0ac1e0u);
        }
        for (const StubCall& call : stubs.calls)
            if (call.target != kFighterContext) EXPECT_EQ(call.r[0], kFighter);
    }
}

TEST_F(ReactionSteps, SelectorResultSwitchesTheActionEveryFrame) {
    struct Case {
        u32 selected;
        bool switched;
        u16 new_action;
    };
    const Case cases[] = {{0xffffffff, false, 0x7777}, {0x0000ffff, false, 0x7777}, {0x12, true, 0x12},
                          {0x8000, true, 0x8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        reset();
        stubs.stub(kSelector, returns(c.selected));
        go(fn_8c0ac13c);
        EXPECT_EQ(mem.get16(kFighter + actor::kRequestedActionF0), c.new_action);
        const auto switches = stubs.calls_to(kActionSwitch);
        ASSERT_EQ(switches.size(), c.switched ? 1u : 0u);
        if (c.switched) EXPECT_EQ(switches[0].pr, 0x8c0ac25cu);
        EXPECT_EQ(stubs.calls.back().target, kStatusStep);
        EXPECT_EQ(stubs.calls.back().pr, 0x8c0ac268u);
    }
}

TEST_F(ReactionSteps, PendingActionNoneDoesNothing) {
    mem.put16(kFighter + actor::kSignalF2, 0xffff);
    go(fn_8c0ac334);
    EXPECT_EQ(stubs.calls.size(), 1u);  // only the fighter lookup
    EXPECT_EQ(mem.stores.size(), 2u);   // the frame
}

TEST_F(ReactionSteps, PendingActionSwitchesThenChecksTheTeam) {
    struct Case {
        const char* what;
        u32 total;
        u8 size;
        u32 flags538;
        u32 fight_flags;
        bool event;
        u32 fight_flags_after;
    };
    const Case cases[] = {
        {"members at -1 and 0 of two", 0xffff, 2, 0, 0, true, 0},
        {"whole team down", 0xfffe, 2, 0, 0x1, false, 0x20001},
        {"whole team down again", 0xfffd, 3, 0, 0x20000, false, 0x20000},
        {"event already raised", 0, 2, 0x4000, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        stubs.stub(kTeamHealth, returns(c.total));
        mem.put8(player::record(2) + player::kSize, c.size);
        mem.put32(kFighter + actor::kObjectFlags538, c.flags538);
        mem.put32(actor_context::kFightFlags, c.fight_flags);
        mem.put16(kFighter + actor::kSignalF2, 0x0123);
        go(fn_8c0ac334);
        EXPECT_EQ(mem.get16(kFighter + actor::kRequestedActionF0), 0x0123);
        EXPECT_EQ(mem.get16(kFighter + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get32(actor_context::kFightFlags), c.fight_flags_after);
        std::vector<u32> order = {kActionSwitch, kTeamHealth};
        if (c.event) order.insert(order.end(), {kGameEvent, kLinkedActor, kLinkedActor});
        EXPECT_EQ(targets(), order);
        EXPECT_EQ(stubs.calls_to(kTeamHealth)[0].r[0], 2u);
        EXPECT_EQ(mem.get8(kFighter + actor::kByte57c), c.event ? 60 : 0);
        EXPECT_EQ(mem.get8(kLinked + actor::kByte57c), c.event ? 60 : 0);
        EXPECT_EQ(mem.get32(player::record(2) + player::kFlags0c), c.event ? 2u : 0u);
        EXPECT_EQ(mem.get32(kFighter + actor::kObjectFlags538), c.event ? 0x4000u : c.flags538);
        const bool stored_flags = c.fight_flags_after != c.fight_flags;
        u32 fight_flag_stores = 0;
        for (const StoreRecord& s : mem.stores) fight_flag_stores += s.address == actor_context::kFightFlags;
        EXPECT_EQ(fight_flag_stores, stored_flags ? 1u : 0u);
        if (!c.event) continue;
        const auto event = stubs.calls_to(kGameEvent)[0];
        EXPECT_EQ(event.r[0], 3u);
        EXPECT_EQ(event.r[1], 0u);
        const auto linked = stubs.calls_to(kLinkedActor);
        for (u32 i = 0; i < 2; ++i) {
            EXPECT_EQ(linked[i].r[0], kDescriptor);
            EXPECT_EQ(linked[i].r[1], i);
        }
        EXPECT_EQ(linked[0].pr, 0x8c0ac414u);
        EXPECT_EQ(linked[1].pr, 0x8c0ac434u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
