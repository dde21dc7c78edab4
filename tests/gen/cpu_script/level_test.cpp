// The computer opponent's level: which entry of each parameter sub-table the situation picks,
// the partial terms kept for the debug display, the cap at 15, the look-ups that stop it, and
// the three situation helpers' thresholds.
#include <array>
#include <functional>

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_level.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentActor = 0x8c3a1000;
constexpr u32 kOwnDescriptor = 0x200 | (1 << 2);  // side 1
constexpr u32 kOppDescriptor = 2 << 2;            // side 2
constexpr u32 kTables = 0x8c3b0000;               // sub-table k at kTables + 0x100 k
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kHealth = 0x8c0a3a18;
constexpr u32 kBaseLevelRead = 0x8c0e5adc;
constexpr u32 kFightLevelRead = 0x8c0e5afa;
constexpr u32 kSideLosses = 0x8c0e5fc0;
constexpr u32 kMatchup = 0x8c0e5fec;
constexpr u32 kSubTable = 0x8c0bce14;

struct Situation {
    u32 base, fight;
    s16 own_health, opp_health;
    u16 clock;
    u32 own_lost, opp_lost;  // passed with junk above the low byte
    u32 matchup;
};

class Level : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, kOwnDescriptor);
        mem.put32(kOpponentActor + actor::kDescriptor, kOppDescriptor);
        stubs.stub(kFindOpponent, returns(kOpponentActor));
        stubs.allow(0x8c0e50c8);
        stubs.allow(0x8c0e5128);
        stubs.allow(0x8c0e5198);
        tables_present(5);
    }
    // Sub-tables 0 to count - 1 exist.
    void tables_present(u32 count) {
        StubResult look_up;
        look_up.action = [count](sh4::Ctx& c, Memory&) {
            c.r[0] = c.r[4] < count ? kTables + 0x100 * c.r[4] : 0;
        };
        stubs.stub(kSubTable, look_up);
    }
    void fill_tables(const std::function<u8(u32 k, u32 i)>& entry) {
        for (u32 k = 0; k < 5; ++k)
            for (u32 i = 0; i < 64; ++i) mem.put8(kTables + 0x100 * k + i, entry(k, i));
    }
    void situation(const Situation& s) {
        stubs.stub(kBaseLevelRead, returns(s.base));
        stubs.stub(kFightLevelRead, returns(s.fight));
        StubResult health;
        health.action = [s](sh4::Ctx& c, Memory&) {
            // Only the low 16 bits are the health.
            const s16 h = c.r[4] == kOwnDescriptor ? s.own_health : s.opp_health;
            c.r[0] = 0x12340000 | u16(h);
        };
        stubs.stub(kHealth, health);
        StubResult losses;
        losses.action = [s](sh4::Ctx& c, Memory&) {
            c.r[0] = 0x700 | (c.r[4] == 1 ? s.own_lost : s.opp_lost);
        };
        stubs.stub(kSideLosses, losses);
        stubs.stub(kMatchup, returns(0xffffff00 | s.matchup));
        mem.put16(kClockGlobal, s.clock);
    }
    u32 level() {
        for (u32 i = 0; i < 6; ++i) mem.put8(kLevelParts + i, 0xee);
        begin_run();
        EXPECT_TRUE(run(fn_8c0e4e98));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    std::array<u8, 6> parts() const {
        std::array<u8, 6> out{};
        for (u32 i = 0; i < 6; ++i) out[i] = mem.get8(kLevelParts + i);
        return out;
    }
};

TEST_F(Level, EachSubTableEntryIsPickedByTheSituation) {
    // Entry i of every sub-table holds i, so each term names the index it was read at.
    fill_tables([](u32, u32 i) { return u8(i); });
    struct Case {
        const char* what;
        Situation s;
        std::array<u8, 6> parts;  // band + (5 lead + band), quarter + (4 lead + quarter)
    };
    const Case cases[] = {
        {"ahead, band 1, quarter 0", {3, 5, 112, 50, 45, 1, 2, 0}, {43, 3, 1 + 6, 0 + 4, 7, 0}},
        {"level health: lead 2", {0, 0, 56, 56, 50, 0, 0, 0}, {0, 0, 0 + 10, 1 + 9, 0, 0}},
        {"behind, last quarter, band 4", {7, 7, -5, 0, 19, 3, 3, 1}, {63, 7, 4 + 14, 3 + 11, 12, 1}},
        {"84 and 40 start quarter 0 and band 1", {1, 2, 84, 0, 40, 0, 1, 2}, {17, 1, 1 + 6, 0 + 4, 3, 2}},
        {"83 and 39", {1, 2, 83, 0, 39, 0, 1, 2}, {17, 1, 2 + 7, 1 + 5, 3, 2}},
        {"28 and 20", {1, 2, 28, 0, 20, 2, 0, 2}, {17, 1, 3 + 8, 2 + 6, 2, 2}},
        {"27 and 30", {1, 2, 27, 0, 30, 2, 0, 2}, {17, 1, 2 + 7, 3 + 7, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        situation(c.s);
        EXPECT_EQ(level(), 15u);
        EXPECT_EQ(parts(), c.parts);
        EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kBaseLevelRead, kFightLevelRead,
                                               kHealth, kFindOpponent, kHealth, kHealth,
                                               kSideLosses, kSideLosses, kMatchup, kSubTable,
                                               kSubTable, kSubTable, kSubTable, kSubTable}));
        const std::vector<StubCall> losses = stubs.calls_to(kSideLosses);
        EXPECT_EQ(losses[0].r[0], 1u);
        EXPECT_EQ(losses[1].r[0], 2u);
        const std::vector<StubCall> matchup = stubs.calls_to(kMatchup);
        EXPECT_EQ(matchup[0].r[0], kFighter);
        EXPECT_EQ(matchup[0].r[1], kOpponentActor);
    }
}

TEST_F(Level, SumIsCappedAtFifteen) {
    struct Case {
        u8 fill;
        u32 matchup, level;
        std::array<u8, 6> parts;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {1, 0, 7, {1, 1, 2, 2, 1, 0}},
        {1, 8, 15, {1, 1, 2, 2, 1, 8}},
        {1, 9, 15, {1, 1, 2, 2, 1, 9}},         // 16
        {0, 0xff, 15, {0, 0, 0, 0, 0, 0xff}},   // a matchup of -1 counts 255
        {0x90, 0, 15, {0x90, 0x90, 0x20, 0x20, 0x90, 0}},  // terms wrap, the sum does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matchup);
        fill_tables([&c](u32, u32) { return c.fill; });
        situation({2, 2, 100, 10, 60, 0, 0, c.matchup});
        EXPECT_EQ(level(), c.level);
        EXPECT_EQ(parts(), c.parts);
    }
}

TEST_F(Level, MissingOpponentOrSubTableStops) {
    fill_tables([](u32, u32) { return u8(1); });
    situation({2, 2, 100, 10, 60, 0, 0, 4});
    for (u32 present = 0; present < 5; ++present) {
        SCOPED_TRACE(present);
        tables_present(present);
        EXPECT_EQ(level(), 0u);
        // The terms read before the missing table are written; the rest keep their old bytes.
        std::array<u8, 6> expected = {0xee, 0xee, 0xee, 0xee, 0xee, 0xee};
        const u8 term[5] = {1, 1, 2, 2, 1};
        for (u32 k = 0; k < present; ++k) expected[k] = term[k];
        EXPECT_EQ(parts(), expected);
        EXPECT_EQ(stubs.calls_to(kSubTable).size(), present + 1);
    }
    stubs.stub(kFindOpponent, returns(0));
    EXPECT_EQ(level(), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
}

TEST_F(Level, SituationHelpers) {
    struct Case {
        s16 own, opp;
        u32 quarter, lead;
    };
    const Case cases[] = {{112, 111, 0, 1}, {84, 84, 0, 2}, {83, 90, 1, 2}, {56, 0, 1, 1},
                          {55, 55, 2, 2},   {28, -1, 2, 1}, {27, 0, 3, 1},  {-300, -299, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        situation({0, 0, c.own, c.opp, 0, 0, 0, 0});
        ctx.r[4] = kFighter;
        ASSERT_TRUE(run(fn_8c0e50c8));
        EXPECT_EQ(ctx.r[0], c.quarter);
        ctx.r[4] = kFighter;
        ASSERT_TRUE(run(fn_8c0e5128));
        EXPECT_EQ(ctx.r[0], c.lead);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // Without an opponent the fighter counts as ahead; its health is not read.
    stubs.stub(kFindOpponent, returns(0));
    stubs.calls.clear();
    ctx.r[4] = kFighter;
    ASSERT_TRUE(run(fn_8c0e5128));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_TRUE(stubs.calls_to(kHealth).empty());

    const std::pair<u16, u32> bands[] = {{99, 0}, {50, 0}, {49, 1}, {40, 1}, {39, 2}, {30, 2},
                                         {29, 3}, {20, 3}, {19, 4}, {0, 4},  {0x8000, 0}};
    for (const auto& [clock, band] : bands) {
        SCOPED_TRACE(clock);
        mem.put16(kClockGlobal, clock);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0e5198));
        EXPECT_EQ(ctx.r[0], band);
        EXPECT_TRUE(mem.stores.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
