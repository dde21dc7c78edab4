// The reaction check and the threat check with its object test and threat reaction: which
// case decides, the latches they keep in cpu_flags_23c, the predicates and answers they call,
// when they drop the program and when they take the frame over.
#include "gen/tavun_part_13/cpu_checks.h"

#include "gen/records/task.h"
#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentAction = 0x8c0e4048;
constexpr u32 kOwnPair = 0x8c0e40a8;
constexpr u32 kRandomCommand = 0x8c0e3fd0;
constexpr u32 kTeamPick = 0x8c0e41e0;
constexpr u32 kPartnerCall = 0x8c0e4920;
constexpr u32 kFirstThreat = 0x8c0e3d84;
constexpr u32 kLaterThreat = 0x8c0e3e00;
constexpr u32 kGuardVariantPick = 0x8c0e3e7a;
constexpr u32 kThreatPick = 0x8c0e3ef2;
constexpr u32 kThreatDefence = 0x8c0e4d58;
constexpr u32 kVariantAnswer = 0x8c0e4896;
constexpr u32 kDecideAgain = 0x8c0e4a08;
constexpr u32 kTimerReload = 0x8c0e5e02;
constexpr u32 kChooseAnswer = 0x8c0e42d4;
constexpr u32 kAnswerObject = 0x8c0e4a8c;
constexpr u32 kProgram = 0x8c3a5000;

class CpuChecks : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        for (u32 a : {kOpponentAction, kOwnPair, kRandomCommand, kTeamPick, kPartnerCall, kFirstThreat,
                      kLaterThreat, kGuardVariantPick, kThreatPick, kThreatDefence, kVariantAnswer,
                      kDecideAgain, kChooseAnswer})
            stubs.stub(a, returns(0));
        stubs.stub(kTimerReload, returns(7));
        stubs.stub(kAnswerObject, returns(0));
        stubs.stub(kSideThreatens, returns(0));
        stubs.allow(0x8c0e3004);
        stubs.allow(0x8c0e30d0);
        mem.put32(kFighter + kScript, kProgram);
    }
    u32 call(sh4::GuestFn fn) {
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    u32 program() const { return mem.get32(kFighter + kScript); }
    // An object of the opponent's side in a task of list `list` (kParentContext or
    // kPartnerSlot), slot `slot`.
    void put_object(u32 list, u32 slot, u32 object, s16 x, u32 flags490 = 1, u8 category = 0) {
        const u32 task = 0x8c3a6000 + 0x40 * (list == player::kParentContext ? slot : 8 + slot);
        mem.put32(player::record(1) + list + 4 * slot, task);
        mem.put32(task + task::kData, object);
        mem.put16(object + actor::kX, u16(x));
        mem.put32(object + actor::kStateFlags490, flags490);
        mem.put8(object + actor::kActionCategory, category);
    }
};

TEST_F(CpuChecks, ReactionCheckFirstCaseDecides) {
    struct Case {
        const char* what;
        u32 opp498, own498, own494;
        s32 word1c;
        u32 flags, reaction_switch;
        bool pick_sets_pending;
        u32 result, flags_after;
        bool dropped;
        std::vector<u32> calls;  // after the opponent look-up
    };
    const Case cases[] = {
        {"opponent bit 14 with own bit 0", 0x4000, 0, 1, 0, 0, 0, false, 1, 0x2, true, {kOpponentAction}},
        {"opponent bit 14 without own bit 0", 0x4000, 0, 0, 0, 0, 0, false, 1, 0, true, {}},
        {"opponent bit 14 latched", 0x4000, 0, 1, 0, 0x2, 0, false, 1, 0x2, true, {}},
        {"both bits: only the first case, bit 0x1 kept", 0x4000, 0x2000, 1, -1, 0x1, 0, false, 1, 0x3, true,
         {kOpponentAction}},
        {"own bit 13 with +0x1c negative", 0, 0x2000, 0, -1, 0x2, 0, false, 1, 0x1, true, {kOwnPair}},
        {"own bit 13 with +0x1c zero", 0, 0x2000, 0, 0, 0, 0, false, 1, 0, true, {}},
        {"own bit 13 latched", 0, 0x2000, 0, -5, 0x1, 0, false, 1, 0x1, true, {}},
        {"bit 7 every frame, the program kept", 0, 0, 0x80, 0, 0x3, 0, false, 1, 0, false, {kRandomCommand}},
        {"switch off keeps the team bits", 0, 0, 1, 0, 0xc000, 0, false, 0, 0xc000, false, {}},
        {"team pick sets the pending bit", 0, 0, 1, 0, 0, 1, true, 1, 0xc000, false, {kTeamPick, kPartnerCall}},
        {"team pick without the pending bit", 0, 0, 0x400, 0, 0, 1, false, 0, 0x4000, false, {kTeamPick}},
        {"pending repeats the partner call", 0, 0, 0x400, 0, 0xc000, 1, false, 1, 0xc000, false, {kPartnerCall}},
        {"latched without pending", 0, 0, 1, 0, 0x4000, 1, true, 0, 0x4000, false, {}},
        {"condition gone clears both", 0, 0, 0, 0, 0xc003, 1, false, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOpponent + actor::kActionFlags498, c.opp498);
        mem.put32(kFighter + actor::kActionFlags498, c.own498);
        mem.put32(kFighter + actor::kActionFlags494, c.own494);
        mem.put32(kFighter + actor::kVelocityY, u32(c.word1c));
        mem.put32(kReactionSwitch, c.reaction_switch);
        mem.put32(kFighter + kScript, kProgram);
        set_flags23c(c.flags);
        StubResult pick;
        if (c.pick_sets_pending)
            pick.action = [](sh4::Ctx&, Memory& m) {
                m.write32(kFighter + kFlags23c, m.read32(kFighter + kFlags23c) | kSwitchPending);
            };
        stubs.stub(kTeamPick, pick);
        EXPECT_EQ(call(fn_8c0e2b00), c.result);
        std::vector<u32> calls{kFindOpponent};
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(targets(), calls);
        for (const StubCall& s : stubs.calls) {
            if (s.target != kFindOpponent) EXPECT_EQ(s.r[0], kFighter);
        }
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(program(), c.dropped ? 0u : kProgram);
    }
    no_opponent();
    set_flags23c(0x3);
    EXPECT_EQ(call(fn_8c0e2b00), 1u);
    EXPECT_TRUE(effects().empty());
}

TEST_F(CpuChecks, ObjectTestWantsALiveObjectInFront) {
    struct Case {
        const char* what;
        u8 facing;
        s16 own_x, object_x;
        u32 flags490;
        bool task, data;
        bool in_front;
    };
    const Case cases[] = {
        {"facing +x, ahead", 2, 100, 120, 1, true, true, true},
        {"facing +x, same x", 2, 100, 100, 1, true, true, true},
        {"facing +x, behind", 2, 100, 99, 1, true, true, false},
        {"facing -x, ahead", 0, 100, -20, 1, true, true, true},
        {"facing -x, same x", 1, 100, 100, 1, true, true, true},
        {"facing -x, behind", 0, 100, 101, 1, true, true, false},
        {"not live", 2, 100, 120, 2, true, true, false},
        {"no task", 2, 100, 120, 1, false, true, false},
        {"no record", 2, 100, 120, 1, true, false, false},
    };
    const u32 object = 0x8c3a2000, task = 0x8c3a6000, found = 0x8c3a7000;
    for (u32 kind : {0u, 1u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            mem.put8(kFighter + actor::kFacing, c.facing);
            mem.put16(kFighter + actor::kX, u16(c.own_x));
            mem.put16(object + actor::kX, u16(c.object_x));
            mem.put32(object + actor::kStateFlags490, c.flags490);
            mem.put32(task + task::kData, c.data ? object : 0);
            mem.put32(found, 0);
            set_flags23c(kReactionUnderWay | kReactionStarted);
            mem.put16(kFighter + kReactionTimer, 50);
            stubs.stub(kAnswerObject, returns(5));
            reset_run();
            ctx.r[4] = kind;
            ctx.r[5] = kFighter;
            ctx.r[6] = c.task ? task : 0;
            ctx.r[7] = found;
            ASSERT_TRUE(run(fn_8c0e3004));
            EXPECT_EQ(ctx.r[0], c.in_front ? 1u : 0u);
            EXPECT_EQ(mem.get32(found), c.in_front ? 1u : 0u);
            EXPECT_EQ(flags23c() & kGuardLatch, c.in_front ? kGuardLatch : 0u);
            EXPECT_EQ(count(kAnswerObject), c.in_front ? 1u : 0u);
            if (c.in_front) {
                EXPECT_EQ(stubs.calls_to(kAnswerObject)[0].r[0], kFighter);
                EXPECT_EQ(stubs.calls_to(kAnswerObject)[0].r[1], object);
            }
        }
    }
}

TEST_F(CpuChecks, ThreatReactionAttemptsWaitsAndAnswers) {
    struct Case {
        const char* what;
        u32 flags;
        s16 timer;
        u8 category;
        bool chooser_goes_ahead;
        u32 answer;
        u32 result, flags_after;
        s16 timer_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"first attempt goes ahead", 0, 0, 0, true, 1, 1, 0x30, 500, {kTimerReload, kChooseAnswer, kAnswerObject}},
        {"first attempt fails its chance", 0, 0, 0, false, 1, 0, 0x10, 7, {kTimerReload, kChooseAnswer}},
        {"waiting", 0x10, 5, 0, false, 1, 0, 0x10, 4, {}},
        {"waited out: a fresh attempt", 0x10, 1, 0, false, 1, 0, 0x10, 7, {kTimerReload, kChooseAnswer}},
        {"under way", 0x30, 3, 0, false, 0, 0, 0x30, 2, {kAnswerObject}},
        {"under way, last call", 0x30, 1, 0, false, 1, 1, 0x10, 0, {kAnswerObject}},
        {"object category 152 refuses", 0x30 | 0, 9, 152, false, 0, 0, 0x830, 8, {kAnswerObject}},
        {"object category 191 refuses", 0x30, 9, 191, false, 0, 0, 0x830, 8, {kAnswerObject}},
        {"object category 176 does not", 0x830, 9, 176, false, 0, 0, 0x30, 8, {kAnswerObject}},
    };
    const u32 object = 0x8c3a2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flags23c(c.flags);
        mem.put16(kFighter + kReactionTimer, u16(c.timer));
        mem.put8(object + actor::kActionCategory, c.category);
        StubResult chooser;
        if (c.chooser_goes_ahead)
            chooser.action = [](sh4::Ctx&, Memory& m) {
                m.write32(kFighter + kFlags23c, m.read32(kFighter + kFlags23c) | kReactionUnderWay);
                m.write16(kFighter + kReactionTimer, 500);
            };
        stubs.stub(kChooseAnswer, chooser);
        stubs.stub(kAnswerObject, returns(c.answer));
        reset_run();
        ctx.r[4] = kFighter;
        ctx.r[5] = object;
        ASSERT_TRUE(run(fn_8c0e30d0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(s16(mem.get16(kFighter + kReactionTimer)), c.timer_after);
        EXPECT_EQ(mem.get32(kOtherActor), object);
        for (const StubCall& s : stubs.calls) {
            if (s.target == kTimerReload) continue;
            EXPECT_EQ(s.r[0], kFighter);
            EXPECT_EQ(s.r[1], object);
        }
    }
}

TEST_F(CpuChecks, ThreatCheckRunsEveryObjectUntilOneActs) {
    const u32 first = 0x8c3a2000, second = 0x8c3a2800, behind = 0x8c3a2c00;
    mem.put8(kFighter + actor::kFacing, 2);
    mem.put16(kFighter + actor::kX, 100);
    put_object(player::kParentContext, 5, first, 150);
    put_object(player::kParentContext, 2, behind, 50);
    put_object(player::kPartnerSlot, 7, second, 100);
    set_flags23c(kReactionUnderWay | kReactionStarted);
    mem.put16(kFighter + kReactionTimer, 40);
    EXPECT_EQ(call(fn_8c0e2cc8), 0u);
    EXPECT_EQ(s16(mem.get16(kFighter + kReactionTimer)), 38) << "lowered once per object";
    EXPECT_EQ(mem.get32(kOtherActor), second);
    EXPECT_EQ(count(kAnswerObject), 2u);
    // The object test set the guard latch; with bit 10 of flags_494 clear it goes again.
    EXPECT_EQ(flags23c(), kReactionUnderWay | kReactionStarted);
    EXPECT_EQ(program(), kProgram);

    // The first object acting ends the check at once.
    stubs.script(kAnswerObject, {returns(1)});
    EXPECT_EQ(call(fn_8c0e2cc8), 1u);
    EXPECT_EQ(count(kAnswerObject), 1u);
    EXPECT_EQ(mem.get32(kOtherActor), first);
    EXPECT_EQ(count(kSideThreatens), 0u);

    // No object in front: the reaction bits go.
    for (u32 slot : {5u}) mem.put32(player::record(1) + player::kParentContext + 4 * slot, 0);
    mem.put32(player::record(1) + player::kPartnerSlot + 4 * 7, 0);
    set_flags23c(0x70 | kGuardLatch);
    EXPECT_EQ(call(fn_8c0e2cc8), 0u);
    EXPECT_EQ(flags23c(), 0u);
    EXPECT_EQ(count(kAnswerObject), 0u);
}

TEST_F(CpuChecks, ThreatCheckOpponentCategoryAndTeamThreat) {
    struct Case {
        const char* what;
        u8 category;
        u32 threatens, own494, opp498, flags;
        std::vector<u32> answers;  // of the two threat predicates, in call order
        u32 pick;
        u32 result, flags_after;
        bool dropped;
        std::vector<u32> calls;  // after kSideThreatens
    };
    const Case cases[] = {
        {"category 150 refuses", 150, 0, 0, 0, 0x700, {}, 0, 0, 0x800, false, {}},
        {"category 176 refuses", 176, 0, 0, 0, 0x800, {}, 0, 0, 0x800, false, {}},
        {"category 152 does not", 152, 0, 0, 0, 0x800, {}, 0, 0, 0, false, {}},
        {"first threat frame answered", 0, 1, 0, 0, 0, {1}, 0, 1, 0x100, false, {kFirstThreat, kThreatDefence}},
        {"first threat frame not answered", 0, 1, 0, 0, 0, {0}, 0, 0, 0x100, false, {kFirstThreat}},
        {"later frame with opponent bit 7", 0, 1, 0, 0x80, 0x100, {1}, 0, 1, 0x100, false,
         {kLaterThreat, kThreatDefence}},
        {"later frame without bit 7", 0, 1, 0, 0, 0x100, {}, 0, 0, 0x100, false, {}},
        {"threat while guarding: no predicate", 0, 1, 0x200, 0, 0x000, {}, 0, 1, 0x200, false, {}},
        {"guarding without threat", 0, 0, 0x200, 0, 0x500, {}, 0, 1, 0x200, false, {}},
        {"guarding, opponent bit 7, pick acts", 0, 0, 0x200, 0x80, 0, {}, 1, 1, 0x200, true, {kThreatPick}},
        {"guarding, opponent bit 7, pick does not", 0, 0, 0x200, 0x80, 0, {}, 0, 1, 0x200, false, {kThreatPick}},
        {"answer bit decides again", 0, 1, 0x200, 0, 0x500, {}, 0, 1, 0x700, false, {kDecideAgain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOpponent + actor::kActionCategory, c.category);
        mem.put32(kOpponent + actor::kActionFlags498, c.opp498);
        mem.put32(kFighter + actor::kActionFlags494, c.own494);
        mem.put32(kFighter + kScript, kProgram);
        set_flags23c(c.flags);
        stubs.stub(kSideThreatens, returns(c.threatens));
        std::vector<StubResult> answers;
        for (u32 a : c.answers) answers.push_back(returns(a));
        if (answers.empty()) answers.push_back(returns(0));
        stubs.script(kFirstThreat, answers);
        stubs.script(kLaterThreat, answers);
        stubs.stub(kThreatPick, returns(c.pick));
        EXPECT_EQ(call(fn_8c0e2cc8), c.result);
        std::vector<u32> calls{kFindOpponent, kSideThreatens};
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(targets(), calls);
        EXPECT_EQ(stubs.calls_to(kSideThreatens)[0].r[1], 1u);
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(program(), c.dropped ? 0u : kProgram);
    }
    no_opponent();
    EXPECT_EQ(call(fn_8c0e2cc8), 1u);
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
}

TEST_F(CpuChecks, ThreatCheckGuardVariantWhileBitTenHolds) {
    struct Case {
        const char* what;
        u32 flags, variant_passes;
        u32 flags_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"first frame, variant passes", 0, 1, 0xc, {kGuardVariantPick, kVariantAnswer}},
        {"first frame, variant fails", 0, 0, 0x4, {kGuardVariantPick}},
        {"later frame with the variant", 0xc, 1, 0xc, {kVariantAnswer}},
        {"later frame without it", 0x4, 1, 0x4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + actor::kActionFlags494, 0x400);
        mem.put32(kFighter + kScript, kProgram);
        set_flags23c(c.flags);
        stubs.stub(kGuardVariantPick, returns(c.variant_passes));
        EXPECT_EQ(call(fn_8c0e2cc8), 0u);
        std::vector<u32> calls{kFindOpponent, kSideThreatens};
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(targets(), calls);
        EXPECT_EQ(flags23c(), c.flags_after);
        EXPECT_EQ(program(), 0u) << "dropped in every frame of bit 10";
    }
    mem.put32(kFighter + actor::kActionFlags494, 0);
    set_flags23c(0xc);
    EXPECT_EQ(call(fn_8c0e2cc8), 0u);
    EXPECT_EQ(flags23c(), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
