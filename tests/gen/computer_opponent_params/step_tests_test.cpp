// The step tests: events by offset, latches, run-out countdowns and repeats, and the empty
// routine.
#include "gen/tavun_part_13/cpu_step_tests.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kSideInReach = 0x8c0b8096;

class StepTests : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        stubs.allow(0x8c0fc374);
        stubs.stub(kSideInReach, returns(0));
    }
    u32 step(sh4::GuestFn fn, s32 offset) {
        reset_run();
        ctx.r[4] = 7;
        ctx.r[5] = u32(offset);
        ctx.r[6] = kFighter;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    void fighter(u32 flags, u16 countdown, u32 word214 = 0) {
        mem.put32(kFighter + kFlags, flags);
        mem.put16(kFighter + kCountdown, countdown);
        mem.put32(kFighter + kWord214, word214);
        mem.put32(kFighter + kScript, 0x8c3a5000);
    }
};

TEST_F(StepTests, OpponentTests) {
    struct Case {
        const char* what;
        s32 offset;
        u32 flags, in_reach, opponent498;
        u16 countdown;
        u32 result, flags_after;
        bool begins, drops_script, asks_reach;
    };
    const Case cases[] = {
        {"1: latched", 1, 0x400, 1, 0, 5, 1, 0x400, false, false, false},
        {"1: in reach latches", 6, 0, 1, 0, 5, 1, 0x400, true, false, true},
        {"1: out of reach, running", 1, 0, 0, 0, 5, 0, 0, false, false, true},
        {"2: in reach ends the script", 2, 0, 1, 0, 5, 1, 0, true, true, true},
        {"3: latched", 3, 0x800, 0, 0, 5, 1, 0x800, false, false, false},
        {"3: the opponent acts", 3, 0, 0, 0x80, 5, 1, 0x800, true, false, false},
        {"4: the opponent acts, script ends", 4, 0, 0, 0x80, 5, 1, 0, true, true, false},
        {"4: run-out countdown", 4, 0, 0, 0, 0, 1, 0, true, false, false},
        {"0: running countdown", 5, 0, 1, 0x80, 5, 0, 0, false, false, false},
        {"negative offset: countdown", -1, 0, 1, 0x80, 0, 1, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fighter(c.flags, c.countdown);
        mem.put32(kOpponent + actor::kActionFlags498, c.opponent498);
        stubs.stub(kSideInReach, returns(c.in_reach));
        EXPECT_EQ(step(fn_8c0e8670, c.offset), c.result);
        EXPECT_EQ(mem.get32(kFighter + kFlags), c.flags_after);
        EXPECT_EQ(mem.get32(kFighter + kWord214), c.begins ? 1u : 0u);
        EXPECT_EQ(mem.get32(kFighter + kScript), c.drops_script ? 0u : 0x8c3a5000u);
        EXPECT_EQ(count(kSideInReach), c.asks_reach ? 1u : 0u);
        if (c.asks_reach) {
            EXPECT_EQ(stubs.calls_to(kSideInReach)[0].r[0], kFighter);
            EXPECT_EQ(stubs.calls_to(kSideInReach)[0].r[1], 1u);
        }
        EXPECT_EQ(words_below_stack(8), (std::vector<u32>{kCallerPr, 7, u32(c.offset), kFighter, 0,
                                                          u32(c.offset % 5), kOpponent, 1}));
    }
}

TEST_F(StepTests, NoOpponentWritesNothing) {
    no_opponent();
    fighter(0, 0);
    EXPECT_EQ(step(fn_8c0e8670, 1), 0u);
    EXPECT_TRUE(effects().empty());
}

TEST_F(StepTests, LatchOrCountdown) {
    struct Case {
        u32 flags;
        u16 countdown;
        u32 result;
    };
    const Case cases[] = {{0x400, 5, 2}, {0x800, 5, 2}, {0, 0, 2}, {0, 5, 0}, {0x300, 0xffff, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flags << " " << c.countdown);
        fighter(c.flags, c.countdown);
        EXPECT_EQ(step(fn_8c0e880a, 3), c.result);
        if (c.result) EXPECT_EQ(effects(), std::vector<StoreRecord>{store(kFighter + kWord214, 4, 1, 0x8c0e880a)});
        else EXPECT_TRUE(effects().empty());
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{7, 3, kFighter}));
    }
}

TEST_F(StepTests, OwnStateWithRepeats) {
    struct Case {
        const char* what;
        s32 offset;
        u32 f48c, f490;
        u16 countdown;
        u8 repeat;
        u32 result;
        u8 repeat_after;
        bool begins;
    };
    const Case cases[] = {
        {"2: leaning ends", 2, 0x100000, 0, 5, 3, 1, 0, true},
        {"2: no lean, running", 5, 0x400000, 0, 5, 3, 0, 3, false},
        {"1: lean ignored", 1, 0x80000, 0, 5, 3, 0, 3, false},
        {"run-out counts", 0, 0, 0, 0, 2, 0, 3, true},
        {"run-out counts, airborne", 0, 0, 0x2000, 0, 2, 1, 0, true},
        {"fifth run-out ends", 0, 0, 0, 0, 4, 1, 0, true},
        {"any count above 3 ends", 0, 0, 0, 0, 255, 1, 0, true},
        {"airborne ends", 0, 0, 0x2000, 5, 2, 1, 0, true},
        {"negative offset skips the lean", -1, 0x80000, 0, 5, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fighter(0, c.countdown);
        mem.put32(kFighter + actor::kStateFlags48c, c.f48c);
        mem.put32(kFighter + actor::kStateFlags490, c.f490);
        mem.put8(kFighter + kRepeat, c.repeat);
        EXPECT_EQ(step(fn_8c0e886c, c.offset), c.result);
        EXPECT_EQ(mem.get8(kFighter + kRepeat), c.repeat_after);
        EXPECT_EQ(mem.get32(kFighter + kWord214), c.begins ? 1u : 0u);
        EXPECT_EQ(words_below_stack(5),
                  (std::vector<u32>{kCallerPr, 7, u32(c.offset), kFighter, u32(c.offset % 3)}));
    }
}

TEST_F(StepTests, EmptyRoutineOnlyKeepsItsArguments) {
    reset_run();
    ctx.r[0] = 0x1234;
    ctx.r[4] = 9;
    ctx.r[5] = kFighter;
    ASSERT_TRUE(run(fn_8c0e84de));
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{9, kFighter}));
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(targets().empty());
}

}  // namespace
}  // namespace orvex::gen::test
