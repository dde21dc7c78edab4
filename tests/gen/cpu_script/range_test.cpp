// The range routines: the band search over an item's four limits, the item chosen by the
// situation or the fighter's state bit, the corner classes, and the missing opponent or data.
#include <map>

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentActor = 0x8c3a1000;
constexpr u32 kRecord = 0x8c3a2000;
constexpr u32 kRangeData = 0x8c3b0000;
constexpr u16 kOpponentChar = 2;
constexpr u32 kRow = kRangeData + 72 * kOpponentChar;
constexpr u32 kOwnDescriptor = 0x200;      // side 0
constexpr u32 kOppDescriptor = 3 << 2;     // side 3
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kSubTable = 0x8c0bcd48;
constexpr u32 kSideInReach = 0x8c0b8096;
constexpr u32 kCornerRelation = 0x8c0e6194;
constexpr u32 kBit13 = 0x2000;

class Range : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, kOwnDescriptor);
        mem.put16(kFighter + actor::kCharId, 7);
        mem.put8(kFighter + actor::kScriptByteF7, 1);
        mem.put32(kOpponentActor + actor::kDescriptor, kOppDescriptor);
        mem.put16(kOpponentActor + actor::kCharId, kOpponentChar);
        stubs.stub(kFindOpponent, returns(kOpponentActor));
        stubs.stub(kSubTable, returns(kRangeData));
        stubs.stub(kSideInReach, returns(0));
        stubs.stub(kCornerRelation, returns(0));
        stubs.allow(0x8c0e55ca);
        for (u32 item = 0; item < 12; ++item) limits(item, {200, 200, 200, 200});
    }
    void limits(u32 item, std::array<u8, 4> l, u32 row = kRow) {
        for (u32 i = 0; i < 4; ++i) mem.put8(row + 6 * item + i, l[i]);
    }
    void positions(s16 fighter_x, s16 other_x) {
        mem.put16(kFighter + actor::kX, u16(fighter_x));
        mem.put16(kRecord + actor::kX, u16(other_x));
        mem.put16(kOpponentActor + actor::kX, u16(other_x));
    }
    void states(u32 fighter, u32 opponent) {
        mem.put32(kFighter + actor::kStateFlags490, fighter);
        mem.put32(kOpponentActor + actor::kStateFlags490, opponent);
    }
    u32 call(sh4::GuestFn fn) {
        mem.put8(kFighter + kRangeClass, 0xee);
        begin_run();
        ctx.r[5] = kRecord;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
};

TEST_F(Range, BandIsTheFirstLimitThatHoldsTheDistance) {
    struct Case {
        const char* what;
        std::array<u8, 4> limits;
        s16 fighter_x, other_x;
        u32 band;
    };
    const Case cases[] = {
        {"distance 0", {10, 20, 30, 40}, 100, 100, 0},
        {"twice the limit is inside", {10, 20, 30, 40}, 100, 120, 0},
        {"one more is the next band", {10, 20, 30, 40}, 100, 121, 1},
        {"left of the fighter", {10, 20, 30, 40}, 100, 60, 1},
        {"last limit", {10, 20, 30, 40}, -40, 40, 3},
        {"beyond all four", {10, 20, 30, 40}, -40, 41, 4},
        {"a zero limit holds only 0", {0, 0, 0, 0}, 5, 6, 4},
        {"the largest limit reaches 510", {255, 0, 0, 0}, 0, 510, 0},
        {"and not 511", {255, 0, 0, 0}, 0, 511, 4},
        {"limits need not increase", {30, 5, 40, 0}, 0, 61, 2},
        {"an early wide limit wins", {30, 5, 40, 0}, 0, 10, 0},
        {"full range of x", {255, 255, 255, 255}, -32768, 32767, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool airborne : {false, true}) {
            limits(kItemGrounded, airborne ? std::array<u8, 4>{200, 200, 200, 200} : c.limits);
            limits(kItemAirborne, airborne ? c.limits : std::array<u8, 4>{200, 200, 200, 200});
            states(airborne ? kBit13 : 0, 0);
            positions(c.fighter_x, c.other_x);
            EXPECT_EQ(call(fn_8c0e54bc), c.band);
            const u32 d = u32(std::abs(s32(c.other_x) - s32(c.fighter_x)));
            EXPECT_EQ(ctx.fpul, d);
            EXPECT_EQ(ctx.fr[3], float(d));
            EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kSubTable}));
            const StubCall& look_up = stubs.calls[1];
            EXPECT_EQ(look_up.r[0], kOwnDescriptor);
            EXPECT_EQ(look_up.r[1], 7u);
            EXPECT_EQ(look_up.r[2], 1u);
            EXPECT_EQ(look_up.r[3], 0u);
            EXPECT_TRUE(outside_stack().empty());
        }
    }
}

TEST_F(Range, BandIsZeroWithoutOpponentOrData) {
    positions(0, 300);
    stubs.stub(kSubTable, returns(0));
    EXPECT_EQ(call(fn_8c0e54bc), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kSubTable}));
    stubs.stub(kFindOpponent, returns(0));
    EXPECT_EQ(call(fn_8c0e54bc), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    // An opponent character of 0x8000 or more selects a row far past the table.
    stubs.stub(kFindOpponent, returns(kOpponentActor));
    stubs.stub(kSubTable, returns(kRangeData));
    mem.put16(kOpponentActor + actor::kCharId, 0x8000);
    limits(kItemGrounded, {100, 160, 0, 0}, kRangeData + 72 * 0x8000);
    states(0, 0);
    EXPECT_EQ(call(fn_8c0e54bc), 1u);
}

TEST_F(Range, SituationIndexBits) {
    struct Case {
        u32 fighter_state, opponent_state, reach, index;
    };
    const Case cases[] = {
        {0, 0, 0, 0},          {kBit13, 0, 0, 4},      {0, kBit13, 0, 2},
        {0, 0, 1, 1},          {kBit13, kBit13, 5, 7}, {~kBit13, ~kBit13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        states(c.fighter_state, c.opponent_state);
        stubs.stub(kSideInReach, returns(c.reach));
        EXPECT_EQ(call(fn_8c0e55ca), c.index);
        ASSERT_EQ(targets(), (std::vector<u32>{kFindOpponent, kSideInReach}));
        EXPECT_EQ(stubs.calls[1].r[0], kFighter);
        EXPECT_EQ(stubs.calls[1].r[1], 3u);  // the opponent's side
        EXPECT_TRUE(outside_stack().empty());
    }
    stubs.stub(kFindOpponent, returns(0));
    EXPECT_EQ(call(fn_8c0e55ca), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
}

TEST_F(Range, RangeClassByCornerOrSituation) {
    mem.put8(kRow + kCornerFirst, 40);
    mem.put8(kRow + kCornerSecond, 130);
    struct Case {
        const char* what;
        u32 corner;
        u32 fighter_state, reach;
        u32 range_class;
    };
    const Case cases[] = {
        {"corner relation 1", 1, 0, 0, 5},
        {"corner relation 2", 2, 0, 0, 6},
        {"situation 0", 0, 0, 0, 0},
        {"situation 5", 0, kBit13, 1, 2},
    };
    limits(0, {10, 20, 30, 40});  // distance 50: band 2 of item 0
    limits(5, {10, 20, 24, 40});  // and band 3 of item 5
    limits(kItemGrounded, {0, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        states(c.fighter_state, 0);
        positions(250, 200);
        stubs.stub(kCornerRelation, returns(c.corner));
        stubs.stub(kSideInReach, returns(c.reach));
        const u32 expected_band = c.corner ? c.range_class : (c.fighter_state ? 3u : 2u);
        EXPECT_EQ(call(fn_8c0e532c), expected_band);
        EXPECT_EQ(mem.get8(kFighter + kRangeClass), expected_band);
        EXPECT_EQ(outside_stack(), (std::vector<StoreRecord>{
                                       {kFighter + kRangeClass, 1, expected_band, 0x8c0e532c}}));
        const StubCall& corner = stubs.calls[2];
        EXPECT_EQ(corner.target, kCornerRelation);
        EXPECT_EQ(corner.r[0], kFighter);
        EXPECT_EQ(corner.r[1], kOpponentActor);
        EXPECT_EQ(corner.r[2], 80u);
        EXPECT_EQ(corner.r[3], 260u);
        if (c.corner) {
            EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kSubTable, kCornerRelation}));
        } else {
            EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kSubTable, kCornerRelation,
                                                   kFindOpponent, kSideInReach, kSubTable}));
        }
    }
}

TEST_F(Range, RangeClassKeptWithoutOpponentOrData) {
    positions(0, 100);
    // The second data look-up fails.
    stubs.script(kSubTable, {returns(kRangeData), returns(0)});
    EXPECT_EQ(call(fn_8c0e532c), 0u);
    EXPECT_EQ(targets().size(), 6u);
    EXPECT_TRUE(outside_stack().empty());
    // No data at all.
    stubs.stub(kSubTable, returns(0));
    EXPECT_EQ(call(fn_8c0e532c), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kSubTable}));
    EXPECT_TRUE(outside_stack().empty());
    // No opponent.
    stubs.stub(kFindOpponent, returns(0));
    EXPECT_EQ(call(fn_8c0e532c), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    EXPECT_TRUE(outside_stack().empty());
}

}  // namespace
}  // namespace orvex::gen::test
