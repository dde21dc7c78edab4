// Score tally of scene 0x308: the side choice, the characters in fighting order, the four point
// values and their total, and the variant's counter or accumulator change.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_12/score_tally.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = scene_tasks;
namespace tl = scene_tasks::score_tally;

constexpr u32 kFill = 0x8c022be0, kCount = 0x8c0a49ec, kOpposite = 0x8c0a3614;
constexpr float kK = 1000.0f;

class ScoreTally : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult fill, count, opposite;
        fill.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, u8(c.r[5]));
        };
        count.action = [](sh4::Ctx& c, Memory& m) {
            const u32 a = player::record(c.r[4]) + player::kCounter14;
            const u32 v = m.read16(a) + 1u;
            m.write16(a, u16(v > 98 ? 99 : v));
        };
        opposite.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 0 ? 1 : 0; };
        stubs.stub(kFill, fill);
        stubs.stub(kCount, count);
        stubs.stub(kOpposite, opposite);
        mem.put_float(st::kTallyConstant, kK);
        for (u32 side = 0; side < 4; ++side) team(side, 3, {112, 112, 112}, {2, 0, 1});
    }
    // Side `side`: team size, slot healths, fighting order; slot k's character is 10 x side + k.
    void team(u32 side, u8 size, std::vector<s16> health, std::vector<u8> order) {
        const u32 p = player::record(side);
        mem.put8(p + player::kSize, size);
        for (u32 k = 0; k < 3; ++k) {
            mem.put8(p + player::kOrder + k, order[k]);
            mem.put8(player::team_slot(side, k) + player::kSlotCharacter, u8(10 * side + k));
            mem.put16(player::team_slot(side, k) + player::kSlotHealth, u16(health[k]));
        }
    }
    bool tally(u32 side) {
        fill_registers();
        ctx.r[4] = side;
        before = regs();
        return run(fn_8c0d2b24);
    }
    u32 field(u32 off) const { return mem.get32(tl::kBase + off); }
    sh4::Ctx before{};
};

TEST_F(ScoreTally, PointsOfOneSide) {
    struct Case {
        const char* name;
        u8 size;
        std::vector<s16> health;
        s8 count;
        s16 clock;
        u32 health_points, full, clock_points;
    };
    const Case cases[] = {
        {"full health", 3, {112, 112, 112}, 2, 99, 300000, 900000, 99000},
        {"half health, clock 89", 2, {56, 56, 0}, 0, 89, 150000, 0, 53400},
        {"clock 39 counts 2000", 3, {112, 112, 112}, 0, 39, 300000, 900000, 78000},
        {"clock 40", 3, {0, 0, 0}, 0, 40, 0, 0, 12000},
        {"clock 19", 3, {0, 0, 0}, 0, 19, 0, 0, 1900},
        {"clock 0", 3, {0, 0, 0}, 0, 0, 0, 0, 0},
        {"clock -1", 3, {0, 0, 0}, -1, -1, 0, 0, 0},
        {"negative health", 1, {-112, 0, 0}, 0, 60, u32(-300000), 0, 24000},
        {"size 0, no health (NaN)", 0, {0, 0, 0}, 0, 90, 0, 900000, 90000},
        {"size 0 with health", 0, {1, 0, 0}, 0, 80, 0x7fffffffu * 300u, 0, 48000},
    };
    mem.put8(st::kScene308Variant, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team(0, c.size, c.health, {2, 0, 1});
        mem.put8(player::record(0) + player::kCount1f2, u8(c.count));
        mem.put16(game_state::kRoundClock, u16(c.clock));
        mem.put8(player::record(0) + player::kHuman, 1);
        ASSERT_TRUE(tally(0));
        EXPECT_EQ(field(tl::kControl), 1u);
        EXPECT_EQ(field(tl::kSide), 0u);
        EXPECT_EQ(field(tl::kHealthPoints), c.health_points);
        EXPECT_EQ(field(tl::kFullHealthPoints), c.full);
        EXPECT_EQ(field(tl::kCountPoints), u32(s32(c.count) * 100000));
        EXPECT_EQ(field(tl::kClockPoints), c.clock_points);
        EXPECT_EQ(field(tl::kTotalPoints),
                  c.full + c.health_points + u32(s32(c.count) * 100000) + c.clock_points);
        EXPECT_EQ(mem.get8(tl::kBase + tl::kTeamSize), c.size);
        EXPECT_EQ(mem.get8(tl::kBase + tl::kByte21), 0);
        // Own characters in fighting order, the opponent's likewise.
        EXPECT_EQ(mem.get_bytes(tl::kBase + tl::kOwnChars, 3), (std::vector<u8>{2, 0, 1}));
        EXPECT_EQ(mem.get_bytes(tl::kBase + tl::kOpponentChars, 3), (std::vector<u8>{12, 10, 11}));
        expect_kept(before, {0, 1, 2, 4, 5, 6});
    }
}

TEST_F(ScoreTally, VariantRaisesCounterOrAddsTotal) {
    struct Case {
        u8 variant;
        u16 counter;
        u16 counter_after;
        u32 accumulator_after;
    };
    mem.put16(game_state::kRoundClock, 10);  // clock points 1000; full health 900000 + 300000
    const u32 total = 900000 + 300000 + 1000;
    for (const Case& c : {Case{1, 98, 99, 5}, Case{1, 99, 99, 5}, Case{1, 120, 99, 5},
                          Case{0, 98, 98, 5 + total}}) {
        SCOPED_TRACE(c.counter);
        mem.put8(st::kScene308Variant, c.variant);
        mem.put16(player::record(1) + player::kCounter14, c.counter);
        mem.put32(player::record(1) + player::kAccumulator4c, 5);
        stubs.calls.clear();
        ASSERT_TRUE(tally(1));
        EXPECT_EQ(mem.get16(player::record(1) + player::kCounter14), c.counter_after);
        EXPECT_EQ(field(tl::kCounter), c.counter_after);
        EXPECT_EQ(mem.get32(player::record(1) + player::kAccumulator4c), c.accumulator_after);
        EXPECT_EQ(stubs.calls_to(kCount).size(), c.variant ? 1u : 0u);
        EXPECT_EQ(mem.get_bytes(tl::kBase + tl::kOpponentChars, 3), (std::vector<u8>{2, 0, 1}));
    }
}

TEST_F(ScoreTally, SideChoice) {
    struct Case {
        const char* name;
        u8 selector;
        std::vector<u8> control;
        std::vector<u32> tallied;
    };
    const Case cases[] = {
        {"side 0", 0, {1, 1, 1, 1}, {0}},
        {"side 1", 1, {2, 2, 2, 2}, {1}},
        {"every side with control 2", 3, {1, 2, 0, 2}, {1, 3}},
        {"none", 3, {1, 1, 0, 0}, {}},
    };
    stubs.stub(0x8c0d2b24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(st::kTallySideSelector, c.selector);
        for (u32 n = 0; n < 4; ++n) mem.put8(player::record(n) + player::kHuman, c.control[n]);
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx start = regs();
        ASSERT_TRUE(run(fn_8c0d2dfa));
        std::vector<u32> sides;
        for (const StubCall& s : stubs.calls_to(0x8c0d2b24)) sides.push_back(s.r[0]);
        EXPECT_EQ(sides, c.tallied);
        expect_kept(start, {1, 4});
    }
}

}  // namespace
}  // namespace orvex::gen::test
