// Input flag, action flag, health, team health, fighting order, round clock and limit
// conditions: the value compared, the comparison's arguments, the signal and the cycles of the
// clock test.
#include "gen/tavun_part_09/script_game_conditions.h"

#include "gen/records/game_state.h"
#include "gen/records/objects.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;
namespace gs = game_state;

constexpr u32 kSetInput = 0x8c07bba4;
constexpr u32 kClearInput = 0x8c07bbe0;
constexpr u32 kFlagTest = 0x8c0a4b16;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kTeamTotal = 0x8c0a3a60;
constexpr u32 kCompare = 0x8c097d7c;
constexpr u32 kSignal = 0x8c097d08;

u32 health_at(u32 side, u32 slot) {
    return gs::player_record(side) + gs::kTeamSlots + gs::kTeamSlotSize * slot + gs::kSlotHealth;
}

class GameConditionOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x00000124);  // side 1, slot 2
        mem.put32(kOpponent + kDescriptor, 0x00000118);  // side 2, slot 1
        stubs.stub(kOpponentLookup, returns(kOpponent));
        stubs.stub(kSignal, returns(1));
        stubs.allow(kCompare);
        stubs.allow(kTeamTotal);
    }
    // Runs a handler whose operands are w0 = 0x0042, then `rest`; answers whether it signalled
    // 0x42 (from `signal_pr`) and checks the result.
    bool signals(sh4::GuestFn fn, u16 opcode, std::vector<u16> rest, u32 result, u32 signal_pr) {
        rest.insert(rest.begin(), 0x0042);
        EXPECT_TRUE(handle(fn, opcode, rest));
        EXPECT_EQ(ctx.r[0], result);
        EXPECT_TRUE(effects().empty());
        expect_frame(true, opcode == 0xa076 ? 4 : 0);
        if (stubs.calls.empty() || stubs.calls.back().target != kSignal) return false;
        EXPECT_EQ(stubs.calls.back().r[0], kActor);
        EXPECT_EQ(stubs.calls.back().r[1], 0x42u);
        EXPECT_EQ(stubs.calls.back().pr, signal_pr);
        return true;
    }
};

TEST_F(GameConditionOpcodes, InputFlagOfTheOwnSide) {
    stubs.stub(kSetInput, returns(0));
    stubs.stub(kClearInput, returns(0));
    ASSERT_TRUE(handle(fn_8c09c0d4, 0xa06d));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(call_targets(), (std::vector<u32>{kSetInput}));
    EXPECT_EQ(stubs.calls[0].r[0], 1u);
    EXPECT_EQ(stubs.calls[0].r[1], 0x10u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09c0f4u);
    expect_frame(true);
    ASSERT_TRUE(handle(fn_8c09c10c, 0xa06e));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(call_targets(), (std::vector<u32>{kClearInput}));
    EXPECT_EQ(stubs.calls[0].r[0], 1u);
    EXPECT_EQ(stubs.calls[0].r[1], 0x10u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09c12cu);
    expect_frame(true);
}

TEST_F(GameConditionOpcodes, ActionFlagTest) {
    for (u32 answer : {0u, 1u}) {
        SCOPED_TRACE(answer);
        stubs.stub(kFlagTest, returns(answer));
        EXPECT_EQ(signals(fn_8c09c144, 0xa06f, {}, 1, 0x8c09c17c), answer == 1);
        EXPECT_EQ(stubs.calls[0].target, kFlagTest);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09c15cu);
    }
}

TEST_F(GameConditionOpcodes, OpponentHealth) {
    struct Case {
        const char* what;
        s16 health;
        u16 comparand, op;
        bool signals;
    };
    const Case cases[] = {
        {"equal", 50, 50, 0, true},
        {"comparand 0xffff is -1", 0, 0xffff, 2, true},
        {"-1 is not above -1", -1, 0xffff, 2, false},
        {"below", 10, 20, 3, true},
        {"operator 6 always", -100, 0, 6, true},
        {"operator 7 never", 50, 50, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(health_at(2, 1), u16(c.health));
        EXPECT_EQ(signals(fn_8c09c190, 0xa070, {c.comparand, c.op}, 3, 0x8c09c23c), c.signals);
        EXPECT_EQ(stubs.calls[0].target, kOpponentLookup);
        EXPECT_EQ(stubs.calls[0].r[0], 0x124u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09c1a8u);
    }
}

TEST_F(GameConditionOpcodes, ComparisonArguments) {
    stubs.stub(kCompare, returns(0));
    mem.put16(health_at(2, 1), u16(-7));
    ASSERT_TRUE(handle(fn_8c09c190, 0xa070, {1, 0x8000, 0x8002}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kOpponentLookup, kCompare}));
    EXPECT_EQ(stubs.calls[1].r[0], u32(-7));
    EXPECT_EQ(stubs.calls[1].r[1], 0xffff8000u);  // sign-extended
    EXPECT_EQ(stubs.calls[1].r[2], 0x8002u);      // zero-extended
    EXPECT_EQ(stubs.calls[1].pr, 0x8c09c21cu);
    mem.put16(gs::kRoundClock, 0x8000);
    ASSERT_TRUE(handle(fn_8c09c6b8, 0xa075, {1, 0x8000, 3}));
    EXPECT_EQ(stubs.calls[0].r[0], 0xffff8000u);  // the clock, sign-extended
    EXPECT_EQ(stubs.calls[0].r[1], 0x8000u);      // the comparand, zero-extended
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09c6e8u);
}

TEST_F(GameConditionOpcodes, TeamHealthTotals) {
    // Side 1 (own): 3 slots, one knocked out below 0; side 2 (opponent): 2 slots.
    mem.put8(gs::player_record(1) + gs::kSize, 3);
    mem.put16(health_at(1, 0), 100);
    mem.put16(health_at(1, 1), u16(-20));
    mem.put16(health_at(1, 2), 12);
    mem.put8(gs::player_record(2) + gs::kSize, 2);
    mem.put16(health_at(2, 0), 30);
    mem.put16(health_at(2, 1), 40);
    mem.put16(health_at(2, 2), 999);  // outside the team
    struct Case {
        const char* what;
        bool opponent;
        u16 comparand;
        bool signals;
    };
    const Case cases[] = {
        {"own: 100 - 1 + 12", false, 111, true},
        {"own: not the health itself", false, 92, false},
        {"opponent: two slots", true, 70, true},
        {"opponent: third slot left out", true, 1069, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool got = c.opponent
                             ? signals(fn_8c09c2f8, 0xa072, {c.comparand, 0}, 3, 0x8c09c398)
                             : signals(fn_8c09c254, 0xa071, {c.comparand, 0}, 3, 0x8c09c2e4);
        EXPECT_EQ(got, c.signals);
        if (c.opponent) {
            EXPECT_EQ(stubs.calls[0].target, kOpponentLookup);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c09c310u);
        }
    }
}

TEST_F(GameConditionOpcodes, TeamTotalIsNarrowed) {
    stubs.stub(kTeamTotal, returns(0x00018000));
    stubs.stub(kCompare, returns(0));
    ASSERT_TRUE(handle(fn_8c09c254, 0xa071, {1, 0, 0}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kTeamTotal, kCompare}));
    EXPECT_EQ(stubs.calls[0].r[0], 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09c270u);
    EXPECT_EQ(stubs.calls[1].r[0], 0xffff8000u);
    ASSERT_TRUE(handle(fn_8c09c2f8, 0xa072, {1, 0, 0}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kOpponentLookup, kTeamTotal, kCompare}));
    EXPECT_EQ(stubs.calls[1].r[0], 2u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c09c328u);
}

TEST_F(GameConditionOpcodes, FightingOrderHealth) {
    // Order (2, 0, 1) on both sides; position 0 (slot 2) never counts.
    for (u32 side : {1u, 2u}) {
        mem.put8(gs::player_record(side) + gs::kOrder + 0, 2);
        mem.put8(gs::player_record(side) + gs::kOrder + 1, 0);
        mem.put8(gs::player_record(side) + gs::kOrder + 2, 1);
        mem.put16(health_at(side, 2), 1000);
    }
    mem.put16(health_at(1, 0), 30);
    mem.put16(health_at(1, 1), u16(-5));
    mem.put16(health_at(2, 0), 0x7fff);
    mem.put16(health_at(2, 1), 0x7fff);
    struct Case {
        const char* what;
        bool opponent;
        u16 comparand, op, selector;
        bool signals;
    };
    const Case cases[] = {
        {"own sum of positions 1 and 2", false, 25, 0, 0, true},
        {"own position 1", false, 30, 0, 1, true},
        {"own position 2", false, 0xfffb, 0, 2, true},
        {"own selector 3 compares 0", false, 0, 0, 3, true},
        {"own selector 0x8000 compares 0", false, 0, 3, 0x8000, false},
        {"opponent sum is 32-bit", true, 0xffff, 2, 0, true},
        {"opponent position 1", true, 0x7fff, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool got =
            c.opponent
                ? signals(fn_8c09c524, 0xa074, {c.comparand, c.op, c.selector}, 4, 0x8c09c6a0)
                : signals(fn_8c09c3ac, 0xa073, {c.comparand, c.op, c.selector}, 4, 0x8c09c508);
        EXPECT_EQ(got, c.signals);
        if (c.opponent) EXPECT_EQ(stubs.calls[0].pr, 0x8c09c53cu);
    }
}

// The clock test with the real compare routine and signal setter, for its cycle totals.
class RoundClockOpcode : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.allow(kCompare);
        stubs.allow(kSignal);
    }
};

TEST_F(RoundClockOpcode, CyclesByOperatorAndOutcome) {
    mem.put16(gs::kRoundClock, 40);
    struct Case {
        u16 comparand, op;
        bool holds;
        u64 cycles;
    };
    const Case cases[] = {
        {40, 0, true, 88},  {41, 0, false, 65}, {41, 1, true, 90},  {40, 1, false, 67},
        {39, 2, true, 92},  {40, 2, false, 69}, {41, 3, true, 94},  {40, 3, false, 71},
        {40, 4, true, 96},  {41, 4, false, 73}, {40, 5, true, 98},  {39, 5, false, 75},
        {0, 6, true, 96},   {40, 7, false, 73}, {40, 0xffff, false, 73},
        {0xffff, 3, true, 94},  // 65535 as a comparand: the clock is always below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comparand << " op " << c.op);
        mem.put16(kActor + kSignalF2, 0xffff);
        ASSERT_TRUE(handle(fn_8c09c6b8, 0xa075, {0x0042, c.comparand, c.op}));
        EXPECT_EQ(ctx.r[0], 3u);
        EXPECT_EQ(mem.get16(kActor + kSignalF2), c.holds ? 0x42u : 0xffffu);
        EXPECT_EQ(cycles_, c.cycles);
        expect_frame(true);
    }
}

TEST_F(GameConditionOpcodes, PositionAgainstLimits) {
    mem.put16(objects::kViewLimits + objects::kLeft, u16(-100));
    mem.put16(objects::kViewLimits + objects::kBottom, 200);
    mem.put16(objects::kStageLimits + objects::kLeft, 50);
    mem.put16(objects::kStageLimits + objects::kBottom, 400);
    struct Case {
        const char* what;
        s16 x, y;
        u16 selector, x_op, x_threshold, y_op, y_threshold;
        bool signals;
    };
    // Thresholds count in units of two.
    const Case cases[] = {
        {"view: dx 120 >= 60*2, dy 100 >= 50*2", 20, 100, 0, 4, 60, 4, 50, true},
        {"view: only x holds", 20, 101, 0, 4, 60, 4, 50, false},
        {"view: only y holds", 19, 100, 0, 4, 60, 4, 50, false},
        {"stage for any non-zero selector", 110, 300, 0xffff, 0, 30, 0, 50, true},
        {"threshold 0x4000 is -32768", 0, 0, 1, 2, 0x4000, 6, 0, true},
        {"threshold -5 is -10", 40, 0, 1, 0, 0xfffb, 6, 0, true},
        {"difference wraps at 16 bits", -32760, 0, 1, 2, 0, 6, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + kX, u16(c.x));
        mem.put16(kActor + kY, u16(c.y));
        EXPECT_EQ(signals(fn_8c09c734, 0xa076,
                          {c.selector, c.x_op, c.x_threshold, c.y_op, c.y_threshold}, 6,
                          0x8c09c824),
                  c.signals);
    }
}

// Both comparisons are made every time, x first, each from its own site.
TEST_F(GameConditionOpcodes, PositionComparisonsBothMade) {
    stubs.stub(kCompare, returns(0));
    mem.put16(objects::kViewLimits + objects::kLeft, 10);
    mem.put16(objects::kViewLimits + objects::kBottom, 20);
    mem.put16(kActor + kX, 15);
    mem.put16(kActor + kY, 30);
    ASSERT_TRUE(handle(fn_8c09c734, 0xa076, {1, 0, 3, 0x8001, 5, 0xc000}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kCompare, kCompare}));
    EXPECT_EQ(stubs.calls[0].r[0], 5u);
    EXPECT_EQ(stubs.calls[0].r[1], 2u);
    EXPECT_EQ(stubs.calls[0].r[2], 3u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09c7c0u);
    EXPECT_EQ(stubs.calls[1].r[0], u32(-10));
    EXPECT_EQ(stubs.calls[1].r[1], 0xffff8000u);
    EXPECT_EQ(stubs.calls[1].r[2], 5u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c09c800u);
}

TEST_F(GameConditionOpcodes, AbsentOpponentReadsNearZero) {
    stubs.stub(kOpponentLookup, returns(0));
    mem.put16(health_at(0, 0), 77);  // descriptor 0 near address 0: side 0, slot 0
    EXPECT_TRUE(signals(fn_8c09c190, 0xa070, {77, 0}, 3, 0x8c09c23c));
}

}  // namespace
}  // namespace orvex::gen::test
