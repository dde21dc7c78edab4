// The script condition routines: each condition against its edges, the bit each keeps in
// cpu_flags_234 and what a missing opponent leaves.
#include "gen/tavun_part_13/cpu_conditions.h"

#include "gen/records/player.h"
#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kTimerOut = 0x8c0a4910;
constexpr u32 kHealth = 0x8c0a3a18;
constexpr u32 kMembersInPlay = 0x8c0a3bbe;
constexpr u32 kOwnSide = 0, kOtherSide = 1;  // the fixture's fighter and opponent
constexpr u32 kOther234 = 0x8000;             // a bit no routine owns

class Conditions : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        mem.put_float(kChanceScale, 1.0f / 32768.0f);
    }
    // Runs a routine with n and returns r0; cpu_flags_234 starts at `bits234`.
    u32 ask(sh4::GuestFn fn, u32 n, u16 bits234 = kOther234) {
        mem.put16(kFighter + kFlags234, bits234);
        reset_run();
        ctx.r[4] = n;
        ctx.r[5] = kFighter;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    u16 bits234() const { return mem.get16(kFighter + kFlags234); }
    // Checks r0 and the routine's bit: clear when the condition held, set when it failed.
    void expect_answer(u32 r0, bool holds, u32 bit) {
        EXPECT_EQ(r0, holds ? 1u : 0u);
        EXPECT_EQ(bits234(), kOther234 | (holds ? 0 : bit));
    }
    u32 side_record(u32 side) const { return player::record(side); }
};

TEST_F(Conditions, MissingOpponentLeavesTheBits) {
    no_opponent();
    for (sh4::GuestFn fn : {fn_8c0e6444, fn_8c0e686c, fn_8c0e6a24}) {
        EXPECT_EQ(ask(fn, 0, 0x7f), 0u);
        EXPECT_EQ(bits234(), 0x7f);
        EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(Conditions, SituationBits) {
    struct Case {
        s32 n;
        u32 flags;
        u32 r0;
        bool bit_set;
    };
    const Case cases[] = {
        {0, 0x1, 1, false}, {0, 0, 0, true},   {1, 0x2, 1, false}, {2, 0x4, 1, false},
        {3, 0x10, 1, false}, {3, 0x8, 0, true}, {4, 0x1, 0, true},  {5, 0, 0, false},
        {5, 0x2, 0, true},  {7, 0x10, 0, true}, {-1, 0xff, 0, true}, {8, 0xff, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        mem.put32(kFighter + kFlags, c.flags);
        EXPECT_EQ(ask(fn_8c0e6444, u32(c.n), kOther234 | (c.bit_set ? 0 : kConditionSituation)), c.r0);
        EXPECT_EQ(bits234(), kOther234 | (c.bit_set ? kConditionSituation : 0));
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kOpponent, kFighter, u32(c.n)}));
    }
}

TEST_F(Conditions, GaugeLevel) {
    struct Case {
        s32 n;
        u32 first, second;
        bool holds;
    };
    const Case cases[] = {
        {0, 112, 0, true},  {0, 111, 0, false}, {4, 560, 0, true},  {4, 559, 0, false},
        {5, 0, 112, true},  {5, 999, 111, false}, {7, 0, 336, true}, {-1, 0, 0, true},
        {-2, 0x80000000, 0, false},  // signed: the most negative gauge is below -112
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        mem.put32(side_record(kOwnSide) + player::kTeamResource, c.first);
        mem.put32(side_record(kOwnSide) + player::kTeamResource + 4, c.second);
        expect_answer(ask(fn_8c0e6614, u32(c.n)), c.holds, kConditionGauge);
        EXPECT_TRUE(targets().empty());
    }
}

TEST_F(Conditions, PlayerValueAtOrBelowZero) {
    struct Case {
        const char* what;
        s32 n;
        u32 timer_out;
        s8 point;
        s16 value;
        bool holds;
    };
    const Case cases[] = {
        {"n 0 asks the side", 0, 1, 0, 5, true},
        {"n 0, only the low 16 bits", 0, 0x10000, 0, -5, false},
        {"slot value 0", 3, 0, 1, 0, true},
        {"slot value 1", 3, 0, 1, 1, false},
        {"negative n reads the slot too", -1, 0, 2, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kTimerOut, returns(c.timer_out));
        const u32 record = side_record(kOwnSide);
        mem.put8(record + player::kPoint, u8(c.point));
        for (u32 slot = 0; slot < 4; ++slot) mem.put16(record + player::kField2e + 2 * slot, 100);
        mem.put16(record + player::kField2e + 2 * c.point, u16(c.value));
        expect_answer(ask(fn_8c0e66a6, u32(c.n)), c.holds, kConditionPlayerValue);
        EXPECT_EQ(count(kTimerOut), c.n == 0 ? 1u : 0u);
        if (c.n == 0) EXPECT_EQ(stubs.calls_to(kTimerOut)[0].r[0], 0x200u);
    }
}

TEST_F(Conditions, ChanceIsDrawnOnceUntilTheLatchIsCleared) {
    struct Case {
        s32 n;
        u32 rand;
        bool holds;
    };
    // w = trunc(2^e * rand / 32768): n 0-3 hold on w = 0, n 4 and above on w != 0.
    const Case cases[] = {
        {0, 16383, true},  {0, 16384, false}, {3, 2047, true}, {3, 2048, false},
        {4, 8191, false},  {4, 8192, true},   {7, 1024, true}, {-1, 32767, true},
        {-2, 32767, true},  // v is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        mem.put32(kFighter + kFlags, 0x100);
        stubs.stub(kRand, returns(c.rand));
        expect_answer(ask(fn_8c0e6764, u32(c.n)), c.holds, kConditionChance);
        EXPECT_EQ(mem.get32(kFighter + kFlags), 0x100u | kFlagChanceDrawn);
        EXPECT_EQ(count(kRand), 1u);
        // Again without clearing the latch: the first answer, no draw, no write.
        EXPECT_EQ(ask(fn_8c0e6764, u32(c.n), bits234()), c.holds ? 1u : 0u);
        EXPECT_EQ(count(kRand), 0u);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(Conditions, Health) {
    struct Case {
        s32 n;
        u32 own, other;
        bool holds;
    };
    const Case cases[] = {
        {0, 50, 50, true}, {0, 51, 50, false}, {1, 50, 50, true}, {1, 49, 50, false},
        {2, 84, 0, true},  {2, 83, 0, false},  {3, 56, 0, true},  {4, 27, 0, false},
        {5, 84, 0, false}, {5, 83, 0, true},   {6, 55, 0, true},  {7, 28, 0, false},
        {8, 0, 0, true},   {0, 0xffff, 0, true},  // health is signed 16-bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        stubs.script(kHealth, {returns(c.own), returns(c.other)});
        expect_answer(ask(fn_8c0e686c, u32(c.n)), c.holds, kConditionHealth);
        std::vector<StubCall> asked = stubs.calls_to(kHealth);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].r[0], 0x200u);
        EXPECT_EQ(asked[1].r[0], 0x4u);
    }
}

TEST_F(Conditions, TeamPositionAndMembersLeft) {
    struct Case {
        const char* what;
        s32 n;
        u32 members;  // in play on the side asked
        bool holds;
        u32 bit, counted_side;
        bool counts;
    };
    const Case cases[] = {
        {"own position", 0, 0, true, kConditionPosition, 0, false},
        {"opponent position differs", 1, 0, false, kConditionPosition, 0, false},
        {"negative n: opponent position", -4, 0, false, kConditionPosition, 0, false},
        {"own side full", 2, 3, true, kConditionMembers, kOwnSide, true},
        {"own side not full", 2, 2, false, kConditionMembers, kOwnSide, true},
        {"own side two", 4, 2, true, kConditionMembers, kOwnSide, true},
        {"own side at most two", 5, 3, false, kConditionMembers, kOwnSide, true},
        {"own side at most one", 7, 1, true, kConditionMembers, kOwnSide, true},
        {"opponent side at most one", 13, 2, false, kConditionMembers, kOtherSide, true},
        {"opponent side three", 8, 3, true, kConditionMembers, kOtherSide, true},
        {"n 14 holds without a count", 14, 0, true, kConditionMembers, 0, false},
    };
    mem.put8(side_record(kOwnSide) + player::kB1, 2);
    mem.put8(side_record(kOwnSide) + player::kPoint, 2);
    mem.put8(side_record(kOtherSide) + player::kB1, 1);
    mem.put8(side_record(kOtherSide) + player::kPoint, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kMembersInPlay, returns(c.members));
        expect_answer(ask(fn_8c0e6a24, u32(c.n)), c.holds, c.bit);
        ASSERT_EQ(count(kMembersInPlay), c.counts ? 1u : 0u);
        if (c.counts) EXPECT_EQ(stubs.calls_to(kMembersInPlay)[0].r[0], c.counted_side);
    }
}

TEST_F(Conditions, RoundClock) {
    struct Case {
        s32 n;
        u16 clock;
        bool holds;
    };
    const Case cases[] = {{0, 50, true}, {0, 51, false}, {1, 40, true}, {2, 31, false},
                          {3, 20, true}, {4, 11, false}, {4, 0xffff, true}, {5, 99, true},
                          {-1, 99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        mem.put16(kClockGlobal, c.clock);
        expect_answer(ask(fn_8c0e6c42, u32(c.n)), c.holds, kConditionClock);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kFighter, u32(c.n)}));
    }
}

}  // namespace
}  // namespace orvex::gen::test
