// Step checks of the computer opponent's script: when each reports a step finished, what it hands
// the next step (cpu_word_214, cpu_word_220, the clocks) and which services it asks.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/cpu_block.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_13/cpu_step_checks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000, kOpponent = 0x8c301000, kScript = 0x8c310010,
              kRanges = 0x8c320000;
constexpr u32 kClassOf = 0x8c0e604c, kNextKind = 0x8c0e72ce, kRunAction = 0x8c0e71b0,
              kChangeIn = 0x8c0e6134, kSituation = 0x8c0e55ca, kMoveMode = 0x8c0e5a30,
              kClass2Mode = 0x8c0e5a74, kCondition = 0x8c0e6d26, kFlagTest = 0x8c0e6444,
              kOpponentOf = 0x8c0a3836, kRangeTable = 0x8c0bcd48;
constexpr u8 kMoveByte = 0x60;  // the only byte the class test puts in class 6

class CpuStepChecks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kActor + cpu::kScript, kScript);
        mem.put8(kScript - 1, 0x21);
        mem.put8(kScript, 0x10);
        mem.put8(kScript + 1, 0x11);
        StubResult class_of;
        class_of.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == kMoveByte && c.r[5] == 6; };
        stubs.stub(kClassOf, class_of);
        stubs.stub(kNextKind, returns(0));
        StubResult action;  // an action run: counted, bit 7 set, bit 14 cleared
        action.action = [](sh4::Ctx& c, Memory& m) {
            const u32 a = c.r[4];
            m.write16(a + cpu::kActionCount, u16(m.read16(a + cpu::kActionCount) + 1));
            m.write32(a + cpu::kFlags, (m.read32(a + cpu::kFlags) | 0x80) & ~0x4000u);
        };
        stubs.stub(kRunAction, action);
        stubs.stub(kChangeIn, returns(0));
    }
    u32 check(sh4::GuestFn fn, u32 cls, u32 param) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = cls;
        ctx.r[5] = param;
        ctx.r[6] = kActor;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 at(u32 off) const { return mem.get32(kActor + off); }
};

TEST_F(CpuStepChecks, WaitHandsOverByCountdownMoveByteGroundOrActionCount) {
    struct Case {
        const char* what;
        u16 countdown;
        u8 next, current;
        u32 state490, flags, flags494;
        u8 b281, b282;
        u32 kind, change_in;
        u16 actions;
        u32 result, word214, word220, actions_run;
    };
    const Case cases[] = {
        {"countdown running", 1, 0x60, 0x10, 0x2000, 0x80, 0, 0, 0, 0, 0, 200, 0, 7, 7, 0},
        {"move byte next", 0, 0x60, 0x10, 0x2000, 0xffff, 0, 0, 0, 0, 0, 0, 2, 0, 7, 0},
        {"move byte current", 0, 0x11, 0x60, 0, 0x80, 0, 0, 0, 0, 0, 0, 2, 0, 7, 0},
        {"ground, an action ran", 0, 0x11, 0x10, 0, 0x80, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0},
        {"ground, kept bit", 0, 0x11, 0x10, 0, 0x280, 0, 0, 0, 0, 0, 0, 2, 1, 7, 0},
        {"ground, nothing ran", 0, 0x11, 0x10, 0x1, 0, 0, 0, 0, 0, 0, 0, 2, 1, 7, 0},
        {"next is a kind 1 step", 0, 0x11, 0x10, 0x2, 0, 0, 0x10, 0, 1, 0, 200, 0, 7, 7, 0},
        {"action started", 0, 0x11, 0x10, 0x2, 0x4080, 0, 0x10, 0, 0, 0, 200, 2, 0, 1, 0},
        {"100 actions", 0, 0x11, 0x10, 0x2000, 0, 0, 0, 0, 0, 0, 100, 0, 7, 7, 0},
        {"101 actions", 0, 0x11, 0x10, 0x2000, 0, 0, 0, 0, 0, 0, 101, 1, 1, 7, 0},
        {"byte 0x282 runs one", 0, 0x11, 0x10, 0x2000, 0, 0, 0, 1, 0, 0, 100, 1, 1, 7, 1},
        {"bit 4 of 0x281 runs one", 0, 0x11, 0x10, 0x2000, 0, 0, 0x10, 0, 0, 0, 5, 0, 7, 7, 1},
        {"change in possible", 0, 0x11, 0x10, 0x2000, 0, 0x8020000, 0, 0, 0, 1, 5, 0, 7, 7, 1},
        {"no member to change in", 0, 0x11, 0x10, 0x2000, 0, 0x8020000, 0, 0, 0, 0, 5, 0, 7, 7, 0},
        {"one bit of 0x494 only", 0, 0x11, 0x10, 0x2000, 0, 0x20000, 0, 0, 0, 1, 5, 0, 7, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kScript, c.current);
        mem.put8(kScript + 1, c.next);
        mem.put16(kActor + cpu::kCountdown, c.countdown);
        mem.put32(kActor + actor::kStateFlags490, c.state490);
        mem.put32(kActor + cpu::kFlags, c.flags);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put8(kActor + actor::kFlags281, c.b281);
        mem.put8(kActor + actor::kClassMask282, c.b282);
        mem.put16(kActor + cpu::kActionCount, c.actions);
        mem.put32(kActor + cpu::kWord214, 7);
        mem.put32(kActor + cpu::kWord220, 7);
        mem.put32(kActor + cpu::kFlags23c, 0x5);
        mem.put16(kActor + cpu::kClock, 33);
        mem.put16(kActor + cpu::kClockSaved, 44);
        mem.put16(kActor + cpu::kWord248, 0x1234);
        mem.put16(kActor + cpu::kWord24a, 0x5678);
        stubs.stub(kNextKind, returns(c.kind));
        stubs.stub(kChangeIn, returns(c.change_in));
        EXPECT_EQ(check(fn_8c0e8962, 9, 9), c.result);
        EXPECT_EQ(at(cpu::kWord214), c.word214);
        EXPECT_EQ(at(cpu::kWord220), c.word220);
        EXPECT_EQ(stubs.calls_to(kRunAction).size(), c.actions_run);
        EXPECT_EQ(at(cpu::kFlags23c), c.change_in && c.actions_run ? 0x10005u : 0x5u);
        const bool move = c.countdown == 0 && (c.next == kMoveByte || c.current == kMoveByte);
        if (move) {
            EXPECT_EQ(at(cpu::kFlags), 0u);
            EXPECT_EQ(mem.get16(kActor + cpu::kCountdown), 0u);
        }
        const bool ground = !move && c.countdown == 0 && (c.state490 & 0x2002) == 0;
        EXPECT_EQ(mem.get16(kActor + cpu::kWord248), ground ? 0u : 0x1234u);
        EXPECT_EQ(mem.get16(kActor + cpu::kWord24a), ground ? 0u : 0x5678u);
        const bool started = !move && !ground && c.countdown == 0 && c.kind != 1 && c.flags == 0x4080;
        EXPECT_EQ(mem.get16(kActor + cpu::kClockSaved), started ? 33u : 44u);
        EXPECT_EQ(mem.get16(kActor + cpu::kClock), started ? 0u : 33u);
        if (c.countdown == 0) {  // the next byte is tested first, each with class 6
            const auto tests = stubs.calls_to(kClassOf);
            ASSERT_FALSE(tests.empty());
            EXPECT_EQ(tests[0].r[0], c.next);
            EXPECT_EQ(tests[0].r[1], 6u);
        }
        for (const StubCall& call : stubs.calls) {
            EXPECT_GE(call.pc, 0x8c0e8962u);
            EXPECT_LT(call.pc, 0x8c0e8b8cu);
        }
    }
}

class CpuMoveCheck : public CpuStepChecks {
protected:
    void SetUp() override {
        CpuStepChecks::SetUp();
        mem.put32(kActor + actor::kDescriptor, 0x104);
        mem.put16(kActor + actor::kCharId, 3);
        mem.put8(kActor + actor::kScriptByteF7, 2);
        mem.put16(kOpponent + actor::kCharId, 5);
        mem.put16(game_state::kViewXMin, u16(-200));
        mem.put16(game_state::kViewXMax, 200);
        stubs.stub(kOpponentOf, returns(kOpponent));
        stubs.stub(kSituation, returns(6));
        stubs.stub(kRangeTable, returns(kRanges));
        stubs.stub(kClass2Mode, returns(0));
        // Threshold bytes of (opponent 5, situation 6): parameter k gives 2 * (10 + k).
        for (u32 k = 0; k < 6; ++k) mem.put8(kRanges + 72 * 5 + 6 * 6 + k, u8(10 + k));
        mem.put8(kRanges + 72 * 5 + 6 * 6 + 5, 0);
    }
};

TEST_F(CpuMoveCheck, FinishesByDistanceOrScreenEdge) {
    struct Case {
        const char* what;
        u32 param, mode;
        s32 velocity;
        u32 class2_mode;
        s16 own_x, other_x;
        u8 facing;
        u32 flags;
        u32 result;
    };
    const Case cases[] = {
        {"mode 0 at the threshold", 1, 0, 0, 0, 0, -22, 0, 0, 1},
        {"mode 0 beyond it", 1, 0, 0, 0, 0, 23, 0, 0, 0},
        {"mode 1 at the threshold", 1, 1, 0, 0, 0, 22, 0, 0, 1},
        {"mode 1 short of it, no edge", 1, 1, 0, 0, 0, 21, 0, 0, 0},
        {"mode 1 short of it, right edge", 1, 1, 0, 0, 155, 160, 0, 0, 1},
        {"mode 1 short of it, left edge", 1, 1, 0, 0, -155, -160, 2, 0, 1},
        {"mode 0, no distance, far", 4, 0, 0, 0, 0, 1000, 0, 0, 1},
        {"mode 0, no distance, facing left", 4, 0, 0, 0, -156, 1000, 2, 0, 0},
        {"mode 0, no distance, left limit", 4, 0, 0, 0, -155, 1000, 2, 0, 1},
        {"mode 0, no distance, right limit", 4, 0, 0, 0, 155, 1000, 0, 0, 1},
        {"mode 0, no distance, right of it", 4, 0, 0, 0, 156, 1000, 0, 0, 0},
        {"threshold byte 0, same x", 5, 0, 0, 0, 7, 7, 0, 0, 1},
        {"threshold byte 0, one apart", 5, 0, 0, 0, 7, 8, 0, 0, 0},
        {"mode 2, moving forward: mode 0", 1, 2, 5, 2, 0, 40, 0, 0, 0},
        {"mode 2, moving back: mode 1", 1, 2, -5, 2, 0, 40, 0, 0, 1},
        {"mode 2, still, class-2 mode 1", 1, 2, 0, 1, 0, 40, 0, 0, 1},
        {"mode 2, still, class-2 mode 2", 1, 2, 0, 2, 0, 1, 0, 0, 1},
        {"mode 2 from the mode routine", 1, 2, 0, 0, 0, 40, 0, 0, 0},
        {"bit 10 ends it", 1, 0, 0, 0, 0, 1000, 0, 0x400, 1},
        {"bit 11 ends it", 1, 0, 0, 0, 0, 1000, 0, 0x800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + actor::kX, u16(c.own_x));
        mem.put16(kOpponent + actor::kX, u16(c.other_x));
        mem.put8(kActor + actor::kFacing, c.facing);
        mem.put32(kActor + actor::kVelocityX, u32(c.velocity));
        mem.put32(kActor + cpu::kFlags, c.flags);
        mem.put32(kActor + cpu::kWord214, 7);
        stubs.stub(kMoveMode, returns(c.mode));
        stubs.stub(kClass2Mode, returns(c.class2_mode));
        EXPECT_EQ(check(fn_8c0e8b8c, 6, c.param), c.result);
        EXPECT_EQ(at(cpu::kWord214), c.result ? 1u : 7u);
        const bool class2 = c.mode == 2 && c.velocity == 0 && c.flags == 0;
        ASSERT_EQ(stubs.calls_to(kClass2Mode).size(), class2 ? 1u : 0u);
        if (class2) {
            EXPECT_EQ(stubs.calls_to(kClass2Mode)[0].r[0], 0x21u);  // the byte before
        }
        if (c.flags == 0) {
            const StubCall table = stubs.calls_to(kRangeTable).at(0);
            EXPECT_EQ(table.r[0], 0x104u);
            EXPECT_EQ(table.r[1], 3u);
            EXPECT_EQ(table.r[2], 2u);
            EXPECT_EQ(table.r[3], 0u);
        } else {
            EXPECT_TRUE(stubs.calls_to(kSituation).empty());
        }
    }
}

TEST_F(CpuMoveCheck, NoOpponentOrNoTableWritesNothing) {
    for (int missing = 0; missing < 2; ++missing) {
        stubs.stub(kOpponentOf, returns(missing == 0 ? 0 : kOpponent));
        stubs.stub(kRangeTable, returns(0));
        mem.put32(kActor + cpu::kFlags, missing == 0 ? 0x400 : 0);
        EXPECT_EQ(check(fn_8c0e8b8c, 6, 1), 0u);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x40);
    }
}

TEST_F(CpuStepChecks, ConditionFlagTestAndClassConditionChecks) {
    StubResult condition;  // condition 3 holds
    condition.action = [](sh4::Ctx& c, Memory& m) {
        const u32 f = m.read32(c.r[5] + cpu::kFlags);
        m.write32(c.r[5] + cpu::kFlags, c.r[4] == 3 ? f | 0x100 : f & ~0x100u);
    };
    stubs.stub(kCondition, condition);
    StubResult flag_test;  // test 1 fails
    flag_test.action = [](sh4::Ctx& c, Memory& m) { m.write16(c.r[5] + cpu::kFlags234, c.r[4] == 1); };
    stubs.stub(kFlagTest, flag_test);
    constexpr u32 kClassCondition = 0x8c0e7000;
    mem.put32(cpu::kConditionRoutines + 4 * 9, kClassCondition);
    StubResult class_condition;  // parameter 2 fails
    class_condition.action = [](sh4::Ctx& c, Memory& m) { m.write16(c.r[5] + cpu::kFlags234, c.r[4] == 2); };
    stubs.stub(kClassCondition, class_condition);
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 param, state490, word220, flags;
        u32 result, word214, script, flags_after;
        std::size_t condition_calls, flag_calls, class_calls;
    };
    const Case cases[] = {
        {"condition: on the ground", fn_8c0e8e60, 3, 0, 0, 0, 2, 7, kScript, 0, 0, 0, 0},
        {"condition holds", fn_8c0e8e60, 3, 0x2, 0, 0, 2, 1, kScript, 0x100, 1, 0, 0},
        {"condition fails", fn_8c0e8e60, 4, 0x2000, 0, 0x100, 0, 1, kScript, 0, 1, 0, 0},
        {"held: earlier answer yes", fn_8c0e8e60, 4, 0x2000, 1, 0x100, 2, 7, kScript, 0x100, 0, 0, 0},
        {"held: earlier answer no", fn_8c0e8e60, 3, 0x2000, 1, 0, 0, 7, kScript, 0, 0, 0, 0},
        {"flag test passes", fn_8c0e8ee0, 0, 0, 0, 0, 2, 1, kScript, 0, 0, 1, 0},
        {"flag test fails: script ends", fn_8c0e8ee0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 1, 0},
        {"flag test held", fn_8c0e8ee0, 1, 0, 1, 0, 2, 7, 0, 0, 0, 1, 0},
        {"class condition passes", fn_8c0e8f38, 1, 0, 0, 0, 2, 1, kScript, 0, 0, 0, 1},
        {"class condition fails", fn_8c0e8f38, 2, 0, 0, 0, 2, 1, 0, 0, 0, 0, 1},
        {"class condition held", fn_8c0e8f38, 2, 0, 1, 0, 2, 7, kScript, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + cpu::kScript, kScript);
        mem.put32(kActor + actor::kStateFlags490, c.state490);
        mem.put32(kActor + cpu::kWord220, c.word220);
        mem.put32(kActor + cpu::kWord214, 7);
        mem.put32(kActor + cpu::kFlags, c.flags);
        mem.put16(kActor + cpu::kFlags234, 0);
        EXPECT_EQ(check(c.fn, 9, c.param), c.result);
        EXPECT_EQ(at(cpu::kWord214), c.word214);
        EXPECT_EQ(at(cpu::kScript), c.script);
        EXPECT_EQ(at(cpu::kFlags), c.flags_after);
        EXPECT_EQ(stubs.calls_to(kCondition).size(), c.condition_calls);
        EXPECT_EQ(stubs.calls_to(kFlagTest).size(), c.flag_calls);
        EXPECT_EQ(stubs.calls_to(kClassCondition).size(), c.class_calls);
        for (const StubCall& call : stubs.calls) {
            EXPECT_EQ(call.r[0], c.param);
            EXPECT_EQ(call.r[1], kActor);
        }
    }
}

TEST_F(CpuStepChecks, ParameterZeroPasses) {
    EXPECT_EQ(check(fn_8c0e8f94, 3, 0), 2u);
    EXPECT_EQ(check(fn_8c0e8f94, 3, 1), 0u);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
