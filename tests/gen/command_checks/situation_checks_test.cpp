// Command situation checks: script bits, state bits and the screen edge, the opponent's state,
// distance and heights, and the check without a condition. The opponent look-up and the screen
// edge are stubbed.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_07/situation_checks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kOpponent = 0x8c302000;
constexpr u32 kEntry = 0x8c310000;
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kScreenEdge = 0x8c0a4fbc;
constexpr u32 kDescriptor = 0x00000206;

class SituationChecks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kActor + actor::kDescriptor, kDescriptor);
        stubs.stub(kFindOpponent, returns(kOpponent));
    }
    u32 check(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = kEntry;
        before_ = regs();
        stubs.calls.clear();
        mem.clear_logs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    sh4::Ctx before_{};
    // The opponent was looked up once, for the descriptor, from the call at `ret` - 4.
    void expect_opponent_lookup(u32 ret) {
        const auto calls = stubs.calls_to(kFindOpponent);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kDescriptor);
        EXPECT_EQ(calls[0].pr, ret);
    }
};

TEST_F(SituationChecks, ScriptBits) {
    const struct {
        const char* name;
        u16 flags;
        u8 excluded, required, bits;
        u32 result;
    } cases[] = {
        {"no bits asked", 0, 0, 0, 0xff, 1},
        {"any excluded bit refuses", 0x0000, 0x06, 0, 0x02, 0},
        {"bit 7: only all excluded bits refuse", 0x0080, 0x06, 0, 0x02, 1},
        {"bit 7: all excluded bits present", 0x0080, 0x06, 0, 0x06, 0},
        {"any required bit", 0x0000, 0, 0x0c, 0x04, 1},
        {"bit 9: all required bits", 0x0200, 0, 0x0c, 0x04, 0},
        {"bit 9: all present", 0x0200, 0, 0x0c, 0x0d, 1},
        {"required bit missing", 0x0000, 0, 0x0c, 0x03, 0},
        {"excluded passes, required decides", 0x0000, 0x10, 0x01, 0x01, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kEntry + command::kFlags, c.flags);
        mem.put8(kEntry + command::kExcludedScriptBits, c.excluded);
        mem.put8(kEntry + command::kRequiredScriptBits, c.required);
        mem.put8(kActor + actor::kScriptBit3e9, c.bits);
        EXPECT_EQ(check(fn_8c07eb0a), c.result);
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before_, {0, 1, 2, 3});
    }
}

TEST_F(SituationChecks, StateBitsAndScreenEdge) {
    const struct {
        const char* name;
        u16 flags;
        u32 own490, opp494, edge, result;
        bool edge_asked;
    } cases[] = {
        {"no state bits", 0x0003, 0, 0, 0, 1, false},
        {"bit 6 wants own 490 bit 1", 0x0040, 0x0000, 0xffff, 0xffff, 0, false},
        {"bit 6 met", 0x0040, 0x0002, 0, 0, 1, false},
        {"bit 5: not near an edge", 0x0020, 0, 0xffff, 0xffff0000, 0, true},
        {"bit 5: near the left edge", 0x0020, 0, 0, 0xffffffff, 1, true},
        {"bit 5: near the right edge", 0x0020, 0, 0, 0xfffffffe, 1, true},
        {"bit 4 wants opponent 494 bit 4", 0x0010, 0, 0x0008, 0, 0, false},
        {"bit 3 wants opponent 494 bit 3", 0x0008, 0, 0x0010, 0, 0, false},
        {"bits 4 and 3 met", 0x0018, 0, 0x0018, 0, 1, false},
        {"bit 2 alone: opponent bit 9 set", 0x0004, 0, 0x0200, 0, 1, false},
        {"bit 2 alone: opponent bit 9 clear", 0x0004, 0, 0xfdff, 0, 0, false},
        {"bit 6 refuses before the edge", 0x0060, 0, 0, 0xffffffff, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kEntry + command::kFlags, c.flags);
        mem.put32(kActor + actor::kStateFlags490, c.own490);
        mem.put32(kOpponent + actor::kActionFlags494, c.opp494);
        stubs.stub(kScreenEdge, returns(c.edge));
        EXPECT_EQ(check(fn_8c07ebe2), c.result);
        expect_opponent_lookup(0x8c07ebfa);
        const auto edges = stubs.calls_to(kScreenEdge);
        ASSERT_EQ(edges.size(), c.edge_asked ? 1u : 0u);
        if (c.edge_asked) {
            EXPECT_EQ(edges[0].r[0], kActor);
            EXPECT_EQ(edges[0].pr, 0x8c07ec2au);
        }
    }
}

TEST_F(SituationChecks, OpponentState) {
    const struct {
        u8 mode;
        u32 opp490, result;
    } cases[] = {
        {0, 0x0000, 1}, {0, 0x2000, 0}, {1, 0x2000, 1}, {1, 0xdfff, 0},
        {2, 0x2000, 1}, {2, 0x0000, 1}, {3, 0x2000, 0}, {255, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " flags " << c.opp490);
        mem.put8(kEntry + command::kOpponentStateMode, c.mode);
        mem.put32(kOpponent + actor::kStateFlags490, c.opp490);
        EXPECT_EQ(check(fn_8c07ecb6), c.result);
        expect_opponent_lookup(0x8c07ecce);
    }
}

TEST_F(SituationChecks, DistanceAndHeights) {
    const struct {
        const char* name;
        s16 x, opp_x, y, opp_y;
        u16 distance, own_height, opp_height;
        u8 modes;
        u32 result;
    } cases[] = {
        {"no limits", 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"40 apart, at most 40", 100, 140, 0, 0, 40, 0, 0, 0x00, 1},
        {"40 apart, at least 40", 140, 100, 0, 0, 40, 0, 0, 0x08, 1},
        {"41 apart, at most 40", 100, 141, 0, 0, 40, 0, 0, 0x00, 0},
        {"41 apart, at least 40", 141, 100, 0, 0, 40, 0, 0, 0x08, 1},
        {"32768 apart is negative: at least fails", -16384, 16384, 0, 0, 40, 0, 0, 0x08, 0},
        {"32768 apart is negative: at most passes", -16384, 16384, 0, 0, 40, 0, 0, 0x00, 1},
        {"own 80, bit 0: y 592", 0, 0, 592, 0, 0, 80, 0, 0x01, 1},
        {"own 80, bit 0: y 593", 0, 0, 593, 0, 0, 80, 0, 0x01, 0},
        {"own 80: y 593", 0, 0, 593, 0, 0, 80, 0, 0x00, 1},
        {"own 80: y 591", 0, 0, 591, 0, 0, 80, 0, 0x00, 0},
        {"own 80: y 592", 0, 0, 592, 0, 0, 80, 0, 0x00, 1},
        {"opponent 100, bit 2: y 572", 0, 0, 0, 572, 0, 0, 100, 0x04, 1},
        {"opponent 100, bit 2: y 573", 0, 0, 0, 573, 0, 0, 100, 0x04, 0},
        {"opponent 100: y 571", 0, 0, 0, 571, 0, 0, 100, 0x00, 0},
        {"negative limit: 672 + 8", 0, 0, 680, 0, 0, 0xfff8, 0, 0x00, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kActor + actor::kX, static_cast<u16>(c.x));
        mem.put16(kOpponent + actor::kX, static_cast<u16>(c.opp_x));
        mem.put16(kActor + actor::kY, static_cast<u16>(c.y));
        mem.put16(kOpponent + actor::kY, static_cast<u16>(c.opp_y));
        mem.put16(kEntry + command::kDistanceLimit, c.distance);
        mem.put16(kEntry + command::kOwnHeightLimit, c.own_height);
        mem.put16(kEntry + command::kOpponentHeightLimit, c.opp_height);
        mem.put8(kEntry + command::kCompareModes, c.modes);
        EXPECT_EQ(check(fn_8c07ed36), c.result);
        expect_opponent_lookup(0x8c07ed4e);
        for (const auto& s : mem.stores) {  // its frame only
            EXPECT_GE(s.address, kStackTop - 20);
            EXPECT_LT(s.address, kStackTop);
        }
    }
}

TEST_F(SituationChecks, NoConditionAlwaysPasses) {
    EXPECT_EQ(check(fn_8c07ee80), 1u);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_TRUE(stubs.calls.empty());
    expect_kept(before_, {0});
    EXPECT_EQ(run_cycles(fn_8c07ee80), 3u);
}

}  // namespace
}  // namespace orvex::gen::test
