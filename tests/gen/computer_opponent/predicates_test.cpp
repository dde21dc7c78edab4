// The decision predicates: which need an opponent, what refuses them, the chance numbers and
// picks they ask for, the draws they make in order, and what they do on their decision.
#include "gen/tavun_part_13/cpu_predicates.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kRandomCommandScale = 0x8c0e4040;
constexpr u32 kSwitchScale = 0x8c0e4238;

class CpuPredicates : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        stubs.stub(kFeedCommand, returns(0));
        stubs.stub(kAnswerAction);
        stubs.stub(kRefreshRange);
        stubs.stub(kDecide);
    }
    u32 call(sh4::GuestFn fn) {
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    // The chance numbers asked, in order.
    std::vector<u32> chances() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kChanceTest)) out.push_back(c.r[0]);
        return out;
    }
};

TEST_F(CpuPredicates, RefusableChancesNeedAnOpponentAndAClearRefusalBit) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 chance;
        bool opponent;
        u32 flags;
        u32 passes;
        u32 result;
    };
    const Case cases[] = {
        {"chance 1 passes", fn_8c0e3d84, 1, true, 0, 1, 1},
        {"chance 1 fails", fn_8c0e3d84, 1, true, 0, 0, 0},
        {"chance 1 refused", fn_8c0e3d84, 1, true, kRefuse, 1, 0},
        {"chance 1 without opponent", fn_8c0e3d84, 1, false, 0, 1, 0},
        {"chance 2 passes", fn_8c0e3e00, 2, true, kRefuse - 1, 1, 1},
        {"chance 2 refused", fn_8c0e3e00, 2, true, kRefuse | 0x400, 1, 0},
        {"chance 2 without opponent", fn_8c0e3e00, 2, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kFindOpponent, returns(c.opponent ? kOpponent : 0));
        stubs.stub(kChanceTest, returns(c.passes));
        set_flags23c(c.flags);
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(c.fn), c.result);
        const bool asked = c.opponent && !(c.flags & kRefuse);
        EXPECT_EQ(chances(), asked ? std::vector<u32>{c.chance} : std::vector<u32>{});
        EXPECT_EQ(stubs.calls[0].r[0], 0x200u) << "the fighter's descriptor";
        EXPECT_TRUE(effects().empty());
        expect_kept(before, {0, 4});
    }
}

TEST_F(CpuPredicates, AnswerToTheOpponentsActionAfterChanceSix) {
    struct Case {
        bool opponent;
        u32 passes, result;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {true, 1, 1, {kFindOpponent, kChanceTest, kAnswerAction}},
        {true, 0, 0, {kFindOpponent, kChanceTest}},
        {false, 1, 0, {kFindOpponent}},
    };
    for (const Case& c : cases) {
        stubs.stub(kFindOpponent, returns(c.opponent ? kOpponent : 0));
        stubs.stub(kChanceTest, returns(c.passes));
        EXPECT_EQ(call(fn_8c0e4048), c.result);
        EXPECT_EQ(targets(), c.calls);
        if (c.result) {
            EXPECT_EQ(chances(), std::vector<u32>{6});
            EXPECT_EQ(stubs.calls_to(kAnswerAction)[0].r[0], kFighter);
        }
    }
}

TEST_F(CpuPredicates, ReactionVariantIsThePickAfterChanceThree) {
    no_opponent();  // not needed
    for (u32 pick : {0u, 1u, 2u}) {
        SCOPED_TRACE(pick);
        mem.put16(kFighter + kReaction, 0x7777);
        stubs.stub(kChanceTest, returns(1));
        stubs.stub(kWeightedPick, returns(pick));
        EXPECT_EQ(call(fn_8c0e3e7a), 1u);
        EXPECT_EQ(targets(), (std::vector<u32>{kChanceTest, kWeightedPick}));
        EXPECT_EQ(chances(), std::vector<u32>{3});
        const StubCall p = stubs.calls_to(kWeightedPick)[0];
        EXPECT_EQ(p.r[0], 1u);
        EXPECT_EQ(p.r[1], 3u);
        EXPECT_EQ(effects(), (std::vector{store(kFighter + kReaction, 2, pick, 0x8c0e3e7a)}));
    }
    stubs.stub(kChanceTest, returns(0));
    EXPECT_EQ(call(fn_8c0e3e7a), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kChanceTest});
    EXPECT_TRUE(effects().empty());
}

TEST_F(CpuPredicates, ThreatAnswerBitFollowsThePick) {
    struct Case {
        const char* what;
        bool opponent;
        u32 flags, threatens, pick;
        u32 result, flags_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"pick 0 clears the bit", true, 0x401, 1, 0, 1, 0x001,
         {kFindOpponent, kSideThreatens, kWeightedPick}},
        {"pick 1 sets it", true, 0x001, 1, 1, 1, 0x401, {kFindOpponent, kSideThreatens, kWeightedPick}},
        {"pick 2 clears it and answers 0", true, 0x400, 1, 2, 0, 0,
         {kFindOpponent, kSideThreatens, kWeightedPick}},
        {"no threat", true, 0x400, 0, 1, 0, 0x400, {kFindOpponent, kSideThreatens}},
        {"refused", true, 0xc00, 1, 1, 0, 0xc00, {kFindOpponent}},
        {"no opponent", false, 0x400, 1, 1, 0, 0x400, {kFindOpponent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kFindOpponent, returns(c.opponent ? kOpponent : 0));
        stubs.stub(kSideThreatens, returns(c.threatens));
        stubs.stub(kWeightedPick, returns(c.pick));
        set_flags23c(c.flags);
        EXPECT_EQ(call(fn_8c0e3ef2), c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(flags23c(), c.flags_after);
        if (count(kSideThreatens)) {
            const StubCall t = stubs.calls_to(kSideThreatens)[0];
            EXPECT_EQ(t.r[0], kFighter);
            EXPECT_EQ(t.r[1], 1u) << "the opponent's side";
        }
        if (count(kWeightedPick)) {
            EXPECT_EQ(stubs.calls_to(kWeightedPick)[0].r[0], 2u);
            EXPECT_EQ(stubs.calls_to(kWeightedPick)[0].r[1], 3u);
        }
    }
}

TEST_F(CpuPredicates, RandomCommandDrawsAfterItsChance) {
    struct Case {
        const char* what;
        u32 passes, draw;
        float scale;
        bool double_mode;
        u32 command;
    };
    const Case cases[] = {
        {"draw 20000", 1, 20000, 0.0003f, false, 8},
        {"draw 0", 1, 0, 0.0003f, false, 2},
        {"draw 32767, scale 1/4096", 1, 32767, 1.0f / 4096, false, 9},
        {"product past 2^31 saturates", 1, 32767, 1e30f, false, 0x80000001u},
        {"chance fails", 0, 0, 0.0003f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_float(kRandomCommandScale, c.scale);
        stubs.stub(kChanceTest, returns(c.passes));
        stubs.stub(kRand, returns(c.draw));
        ctx.r[13] = 0x13131313;
        EXPECT_EQ(call(fn_8c0e3fd0), c.passes);
        EXPECT_EQ(ctx.r[13], 0x13131313u);
        EXPECT_EQ(chances(), std::vector<u32>{0});
        if (!c.passes) {
            EXPECT_EQ(targets(), (std::vector<u32>{kInputChannel, kChanceTest}));
            continue;
        }
        EXPECT_EQ(targets(), (std::vector<u32>{kInputChannel, kChanceTest, kRand, kFeedCommand}));
        const StubCall feed = stubs.calls_to(kFeedCommand)[0];
        EXPECT_EQ(feed.r[0], kChannel);
        EXPECT_EQ(feed.r[1], c.command);
        EXPECT_EQ(feed.r[2], 0u);
        EXPECT_EQ(feed.r[3], 1u);
    }
}

TEST_F(CpuPredicates, ButtonCommandsAndTheirPair) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        bool opponent;
        std::vector<u32> passes;  // per chance asked
        u32 result;
        std::vector<u32> chances, commands;
    };
    const Case cases[] = {
        {"chance 4 gives command 4", fn_8c0e40e8, true, {1}, 1, {4}, {4}},
        {"chance 4 fails", fn_8c0e40e8, true, {0}, 0, {4}, {}},
        {"chance 5 gives command 8", fn_8c0e4164, true, {1}, 1, {5}, {8}},
        {"no opponent, no channel", fn_8c0e4164, false, {1}, 0, {}, {}},
        {"the pair stops at the first", fn_8c0e40a8, true, {1}, 1, {4}, {4}},
        {"the pair goes on to the second", fn_8c0e40a8, true, {0, 1}, 1, {4, 5}, {8}},
        {"neither acts", fn_8c0e40a8, true, {0, 0}, 0, {4, 5}, {}},
    };
    stubs.allow(0x8c0e40e8);
    stubs.allow(0x8c0e4164);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kFindOpponent, returns(c.opponent ? kOpponent : 0));
        std::vector<StubResult> results;
        for (u32 p : c.passes) results.push_back(returns(p));
        stubs.script(kChanceTest, results);
        EXPECT_EQ(call(c.fn), c.result);
        EXPECT_EQ(chances(), c.chances);
        std::vector<u32> commands;
        for (const StubCall& feed : stubs.calls_to(kFeedCommand)) {
            commands.push_back(feed.r[1]);
            EXPECT_EQ(feed.r[0], kChannel);
            EXPECT_EQ(feed.r[2], 0x300u);
            EXPECT_EQ(feed.r[3], 1u);
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(count(kInputChannel), c.opponent ? u32(c.chances.size()) : 0u);
    }
}

TEST_F(CpuPredicates, TeamPickTakesTheHealthiestMemberInFightingOrder) {
    struct Case {
        const char* what;
        u32 draw;
        u8 size, point;
        s16 health[3];
        u32 target;  // the stored team slot, or 0x99 for no change
    };
    const u32 side = player::record(0);
    mem.put8(side + player::kOrder + 0, 2);
    mem.put8(side + player::kOrder + 1, 0);
    mem.put8(side + player::kOrder + 2, 1);
    const Case cases[] = {
        {"the healthiest", 100, 3, 0, {10, 80, 50}, 1},
        {"a tie keeps the earlier in order", 100, 3, 0, {70, 20, 70}, 2},
        {"none above 0 takes the point's", 100, 3, 1, {0, -5, 0}, 0},
        {"no members", 100, 0, 2, {90, 90, 90}, 1},
        {"the draw is not 0", 20000, 3, 0, {10, 80, 50}, 0x99},
    };
    mem.put_float(kSwitchScale, 1.0f / 16384);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(side + player::kSize, c.size);
        mem.put8(side + player::kPoint, c.point);
        for (u32 i = 0; i < 3; ++i) mem.put16(player::team_slot(0, i) + player::kSlotHealth, u16(c.health[i]));
        mem.put8(kFighter + kSwitchTarget, 0x99);
        set_flags23c(0x1);
        stubs.stub(kRand, returns(c.draw));
        call(fn_8c0e41e0);
        EXPECT_EQ(targets(), std::vector<u32>{kRand});
        EXPECT_EQ(mem.get8(kFighter + kSwitchTarget), c.target);
        EXPECT_EQ(flags23c(), c.target == 0x99 ? 0x1u : 0x8001u);
    }
}

TEST_F(CpuPredicates, TargetClearingNeedsAnOpponent) {
    for (sh4::GuestFn fn : {fn_8c0e3c12, fn_8c0e3c86}) {
        mem.put8(kOpponentKind, 2);
        mem.put32(cpu::kOpponent, kOpponent);
        no_opponent();
        call(fn);
        EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
        EXPECT_EQ(mem.get8(kOpponentKind), 2u);
        stubs.stub(kFindOpponent, returns(kOpponent));
        mem.put32(kFlag44, 1);
        call(fn);
        EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kRefreshRange, kDecide}));
        EXPECT_EQ(mem.get8(kOpponentKind), 0u);
        EXPECT_EQ(mem.get32(cpu::kOpponent), 0u);
        EXPECT_EQ(stubs.calls_to(kDecide)[0].r[0], 2u);
        EXPECT_EQ(stubs.calls_to(kDecide)[0].r[1], kFighter);
    }
}

TEST_F(CpuPredicates, HeldLatchDecidesFifteenCallsAfterTheLastHeldFrame) {
    // flags_494 per call: bit 0 sets the latch, bit 9 holds the count at 0.
    std::vector<u32> frames{1, 0, 0, 0x200, 0};
    for (int i = 0; i < 16; ++i) frames.push_back(0);
    mem.put32(kFlag44, 0);
    std::vector<bool> decided;
    for (u32 f494 : frames) {
        mem.put32(kFighter + actor::kActionFlags494, f494);
        call(fn_8c0e3c86);
        decided.push_back(count(kDecide) == 1);
    }
    std::vector<bool> expected{true, true, true, true};
    for (int i = 0; i < 15; ++i) expected.push_back(true);
    expected.push_back(false);
    expected.push_back(false);
    EXPECT_EQ(decided, expected);
    EXPECT_EQ(mem.get32(kFlag44), 0u);
    EXPECT_EQ(mem.get8(kCount48), 17u);
}

}  // namespace
}  // namespace orvex::gen::test
