// The fighter state queries and the corner relation at the stage limits.
#include "gen/tavun_part_13/cpu_fighter_state.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMembersInPlay = 0x8c0a3bbe;
constexpr u32 kSwitchB = 0x8c0a3e64;
constexpr u32 kSwitchC = 0x8c0a3f50;
constexpr u32 kSwitchD = 0x8c0a4070;
constexpr u32 kStageLeftX = 0x8c21799c;
constexpr u32 kStageRightX = 0x8c21799e;

class FighterState : public CpuTest {
protected:
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        reset_run();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(FighterState, StanceFromTwoStateBits) {
    const u32 cases[][2] = {{0x60000000, 0}, {0x20000000, 0}, {0x40000000, 1}, {0, 2}, {0x9fffffff, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        mem.put32(kFighter + actor::kStateFlags48c, c[0]);
        EXPECT_EQ(call(fn_8c0e5a30, kFighter), c[1]);
        EXPECT_EQ(mem.get32(kStackTop - 4), kFighter);
        EXPECT_TRUE(targets().empty());
    }
}

TEST_F(FighterState, FightersOutOfPlay) {
    const u32 cases[][2] = {{3, 0}, {0, 3}, {1, 2}, {4, 0xffffffff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        stubs.stub(kMembersInPlay, returns(c[0]));
        EXPECT_EQ(call(fn_8c0e5fc0, 1), c[1]);
        EXPECT_EQ(stubs.calls_to(kMembersInPlay)[0].r[0], 1u);
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, 1, c[0]}));
    }
}

TEST_F(FighterState, PartnerSwitchStopsAtTheFirstConditionThatAllowsIt) {
    struct Case {
        const char* what;
        u32 first, second, result;
        bool asks_second;
    };
    const Case cases[] = {
        {"first allows", 1, 255, 1, false},
        {"position 0 counts as possible", 0, 255, 1, false},
        {"only the low byte counts", 0x1ff, 2, 1, true},
        {"second allows", 255, 2, 1, true},
        {"neither", 255, 0x3ff, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kSwitchC, returns(c.first));
        stubs.stub(kSwitchD, returns(c.second));
        EXPECT_EQ(call(fn_8c0e60c6, kFighter, 0x101), c.result);
        std::vector<u32> expected{kSwitchC};
        if (c.asks_second) expected.push_back(kSwitchD);
        EXPECT_EQ(targets(), expected);
        for (const StubCall& call : stubs.calls) {
            EXPECT_EQ(call.r[0], kFighter);
            EXPECT_EQ(call.r[1], 1u);
        }
        EXPECT_EQ(mem.get8(kStackTop - 12 + 3), 1);
        EXPECT_EQ(mem.get8(kStackTop - 12 + 2), (c.asks_second ? c.second : c.first) & 0xff);

        stubs.script(kSwitchB, {returns(c.first), returns(c.second)});
        EXPECT_EQ(call(fn_8c0e6134, kFighter), c.result);
        std::vector<StubCall> asked = stubs.calls_to(kSwitchB);
        ASSERT_EQ(asked.size(), c.asks_second ? 2u : 1u);
        for (u32 i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].r[0], kFighter);
            EXPECT_EQ(asked[i].r[1], i);
        }
        EXPECT_EQ(mem.get8(kStackTop - 12 + 3), (c.asks_second ? c.second : c.first) & 0xff);
    }
}

TEST_F(FighterState, CornerRelation) {
    struct Case {
        const char* what;
        s16 left, right, a, b;
        u32 m6, m7, result;
    };
    const Case cases[] = {
        {"same x at the wall", 32, 1000, 40, 40, 100, 100, 0},
        {"left, opponent nearer within m6", 32, 1000, 60, 50, 100, 40, 2},
        {"left, actor nearer within m7", 32, 1000, 50, 60, 100, 40, 1},
        {"left, actor nearer, opponent beyond m7", 32, 1000, 50, 80, 100, 40, 0},
        {"left bound inclusive", 32, 1000, 132, 100, 100, 0, 2},
        {"left bound exceeded", 32, 1000, 133, 100, 100, 0, 0},
        {"right, opponent nearer within m6", 32, 1000, 950, 960, 100, 40, 2},
        {"right, actor nearer within m7", 32, 1000, 990, 970, 100, 40, 1},
        {"right bound inclusive", 32, 1000, 990, 960, 0, 40, 1},
        {"narrow stage: the left steps win", 0, 100, 60, 50, 100, 100, 2},
        {"zero margins need the limit itself", 32, 1000, 32, 20, 0, 0, 2},
        {"zero margins, inside the stage", 32, 1000, 40, 33, 0, 0, 0},
        {"negative positions", -100, 1000, -90, -95, 10, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kStageLeftX, u16(c.left));
        mem.put16(kStageRightX, u16(c.right));
        mem.put16(kFighter, u16(c.a));
        mem.put16(kOpponent, u16(c.b));
        EXPECT_EQ(call(fn_8c0e6194, kFighter, kOpponent, c.m6, c.m7), c.result);
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{c.m7, c.m6, kOpponent, kFighter}));
        EXPECT_TRUE(effects().empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
