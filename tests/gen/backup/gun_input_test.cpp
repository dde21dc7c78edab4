// Light-gun input: the set-up, calibration and range check, the position mapping and trigger
// copy into the players' records, and the per-transfer sample selection.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/gun_input.h"
#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {
namespace {

namespace G = gun_input;
constexpr u32 kPortsOn = 0x8c021680, kColourSet = 0x8c021738, kHookSet = 0x8c021800;
constexpr u32 kRequest = 0x8c0217a4, kLastUnit = 0x8c021770, kLatched = 0x8c021718;
constexpr u32 kUnitRecord = 0x8c021582, kPortKind = 0x8c0f6184, kPlayerIndex = 0x8c0f624e;
constexpr u32 kPeripherals = 0x8c134c6c;
constexpr u32 kUnchanged = 0xffffffff;

class GunInput : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        for (u32 a : {kPortsOn, kColourSet, kHookSet, kRequest}) stubs.stub(a, returns(0));
        stubs.stub(kUnitRecord, act([](sh4::Ctx& c, Memory&) { c.r[0] = kPeripherals + 52 * c.r[4]; }));
        stubs.stub(kPlayerIndex, act([](sh4::Ctx& c, Memory&) {
                       c.r[0] = c.r[4] == 12 ? 0 : c.r[4] == 18 ? 1 : 0xffffffff;
                   }));
        stubs.stub(kPortKind, act([this](sh4::Ctx& c, Memory&) { c.r[0] = port_kind[c.r[4] == 18]; }));
        stubs.stub(kLastUnit, act([this](sh4::Ctx& c, Memory&) { c.r[0] = last_unit; }));
        stubs.stub(kLatched, act([this](sh4::Ctx& c, Memory&) {
                       mem.put32(c.r[4], latched_x);
                       mem.put32(c.r[5], latched_y);
                   }));
        mem.put_words(G::kSelectUnits, {12, 18});
        mem.put_words(G::kTriggerUnits, {12, 18});
        // Row 0 ascending, row 1 descending, in both directions.
        for (u32 t : {G::kRawXRows, G::kRawYRows}) mem.put_words(t, {100, 500, 900, 900, 500, 100, 7, 7, 7});
        for (u32 t : {G::kScreenXRows, G::kScreenYRows}) mem.put_words(t, {0, 320, 640, 0, 240, 480, 1, 1, 1});
        mem.put8(G::kAlternate, 0);
    }
    void buttons(u32 unit, u32 held, u32 pressed) {
        mem.put32(kPeripherals + 52 * unit + 8, held);
        mem.put32(kPeripherals + 52 * unit + 16, pressed);
    }
    u32 rec(u32 player, u32 field) const { return mem.get32(G::kRecords + G::kRecordSize * player + field); }
    u32 port_kind[2] = {3, 3};
    u32 last_unit = 0xffffffff;
    u32 latched_x = 0, latched_y = 0;
};

TEST_F(GunInput, SetUpSelectsRowsAndSamplingForBothPlayers) {
    struct Case {
        u32 selector, row;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{2, 1}, Case{0xffffffff, 1}}) {
        SCOPED_TRACE(c.selector);
        stubs.calls.clear();
        call(fn_8c0fd484, c.selector, 0x40);
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, kPortsOn);
        EXPECT_EQ(stubs.calls[0].r[0], 0x40u);
        EXPECT_EQ(stubs.calls[1].target, kColourSet);
        EXPECT_EQ(stubs.calls[1].r[0], 0xff808080u);
        EXPECT_EQ(stubs.calls[2].target, kHookSet);
        EXPECT_EQ(stubs.calls[2].r[0], 0x8c0fd8c6u);
        EXPECT_EQ(mem.get32(G::kSampleColour), 0xff808080u);
        for (u32 p = 0; p < 2; ++p) {
            EXPECT_EQ(mem.get32(G::kRawXRow + 4 * p), G::kRawXRows + 12 * c.row);
            EXPECT_EQ(mem.get32(G::kRawYRow + 4 * p), G::kRawYRows + 12 * c.row);
            EXPECT_EQ(mem.get32(G::kScreenXRow + 4 * p), G::kScreenXRows + 12 * c.row);
            EXPECT_EQ(mem.get32(G::kScreenYRow + 4 * p), G::kScreenYRows + 12 * c.row);
            EXPECT_EQ(mem.get_bytes(G::kSampling + 12 * p, 12), (std::vector<u8>{1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}));
            EXPECT_EQ(mem.get8(G::kGunEnabled + p), 1);
        }
    }
    // A zero mask is still handed on; the colour and hook follow all the same.
    stubs.calls.clear();
    call(fn_8c0fd484, 1, 0);
    EXPECT_EQ(stubs.calls[0].r[0], 0u);
    EXPECT_EQ(stubs.calls.size(), 3u);
}

TEST_F(GunInput, CalibrationAndRangeCheck) {
    constexpr u32 kRaw = 0x8c600000, kScreen = 0x8c600010, kFlag = 0x8c600020;
    struct Case {
        const char* what;
        std::vector<u32> raw, screen;
        s32 value;
        s32 calibrated;
        s32 lowest, highest;
        u32 flag;
    };
    const Case cases[] = {
        {"ascending centre", {100, 500, 900}, {0, 320, 639}, 500, 320, 0, 639, 1},
        {"descending centre", {900, 500, 100}, {0, 320, 639}, 500, 320, 0, 639, 1},
        {"ascending upper half", {100, 500, 900}, {0, 320, 640}, 700, 480, 0, 639, 1},
        {"ascending lower half", {100, 500, 900}, {0, 320, 640}, 300, 160, 0, 639, 1},
        {"descending upper raw", {900, 500, 100}, {0, 320, 640}, 700, 160, 0, 639, 1},
        {"quotient truncated toward zero", {0, 3, 6}, {0, 10, 20}, 2, 7, 0, 639, 1},
        {"extrapolated past the end", {100, 500, 900}, {0, 320, 640}, 1000, 720, 0, 639, 0},
        {"low end is in range", {100, 500, 900}, {0, 320, 640}, 100, 0, 0, 639, 1},
        {"high end is out of range", {100, 500, 900}, {0, 320, 640}, 900, 640, 0, 639, 0},
        {"degenerate half", {100, 500, 500}, {0, 320, 640}, 600, 0, 0, 639, 1},
        {"equal ends count as descending", {500, 500, 500}, {0, 320, 640}, 400, 0, 0, 639, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_words(kRaw, c.raw);
        mem.put_words(kScreen, c.screen);
        EXPECT_EQ(s32(call(fn_8c0fd5c8, u32(c.value), kRaw, kScreen)), c.calibrated);
        ctx.r[15] = kStackTop - 8;
        mem.put32(kStackTop - 8, u32(c.highest));
        mem.put32(kStackTop - 4, kFlag);
        mem.put32(kFlag, 7);
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(s32(call(fn_8c0fd6a4, u32(c.value), kRaw, kScreen, u32(c.lowest))), c.flag ? c.calibrated : 0);
        EXPECT_EQ(mem.get32(kFlag), c.flag);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        ctx.r[15] = kStackTop;
    }
}

TEST_F(GunInput, PositionMappingFoldsComparesAndCalibrates) {
    call(fn_8c0fd484, 1, 0x40);  // row 0: ascending
    struct Case {
        const char* what;
        u32 unit, x, y;
        u32 player;
        u32 raw_x, raw_y, screen_x, screen_y, valid;
    };
    const Case cases[] = {
        {"centre reading, player 0", 12, 500, 500, 0, 500, 500, 320, 320, 1},
        {"unchanged reading, other player", 18, 500, 500, 1, kUnchanged, kUnchanged, 999, 999, 0},
        {"folded count 199", 18, 199, 300, 1, 1056, 300, 0, 160, 0},
        {"count 200 stays", 12, 200, 300, 0, 200, 300, 80, 160, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        last_unit = c.unit;
        latched_x = c.x;
        latched_y = c.y;
        ASSERT_TRUE(run(fn_8c0fd700));
        EXPECT_EQ(rec(c.player, G::kSampled), 1u);
        EXPECT_EQ(rec(1 - c.player, G::kSampled), 0u);
        EXPECT_EQ(rec(c.player, G::kRawX), c.raw_x);
        EXPECT_EQ(rec(c.player, G::kRawY), c.raw_y);
        EXPECT_EQ(rec(c.player, G::kScreenX), c.screen_x);
        EXPECT_EQ(rec(c.player, G::kScreenY), c.screen_y);
        EXPECT_EQ(rec(c.player, G::kValid), c.valid);
        EXPECT_EQ(mem.get32(G::kLastRawX), c.x < 200 ? c.x + 857 : c.x);
        EXPECT_EQ(mem.get32(G::kLastRawY), c.y);
    }
    // No gun sampled, or a unit of no player: only the sampled flags are cleared.
    for (u32 unit : {0xffffffffu, 6u}) {
        last_unit = unit;
        latched_x = 10;
        const auto before = mem.get_bytes(G::kRecords, 96);
        ASSERT_TRUE(run(fn_8c0fd700));
        auto after = mem.get_bytes(G::kRecords, 96);
        EXPECT_EQ(rec(0, G::kSampled), 0u);
        after[36] = before[36], after[48 + 36] = before[48 + 36];
        EXPECT_EQ(after, before);
        EXPECT_EQ(mem.get32(G::kLastRawX), 200u);
    }
}

TEST_F(GunInput, MappingUsesTheRowsTheSelectorChose) {
    // Selector 0: row 1, whose raw rows descend (900 at the low screen end).
    call(fn_8c0fd484, 0, 0x40);
    last_unit = 18;
    latched_x = 700;
    latched_y = 300;
    ASSERT_TRUE(run(fn_8c0fd700));
    EXPECT_EQ(rec(1, G::kScreenX), 120u);  // 240 + (0 - 240) * 200 / 400
    EXPECT_EQ(rec(1, G::kScreenY), 360u);  // 240 + (480 - 240) * -200 / -400
    EXPECT_EQ(rec(1, G::kValid), 1u);
}

TEST_F(GunInput, TriggerCopyForBothPlayers) {
    struct Case {
        u32 held0, pressed0, held1, pressed1;
    };
    for (const Case& c : {Case{4, 4, 0, 0}, Case{0, 0, 0xfb, 0xff}, Case{4, 0, 0, 4}}) {
        buttons(12, c.held0, c.pressed0);
        buttons(18, c.held1, c.pressed1);
        ASSERT_TRUE(run(fn_8c0fdbdc));
        EXPECT_EQ(rec(0, G::kTriggerHeld), (c.held0 & 4) ? 1u : 0u);
        EXPECT_EQ(rec(0, G::kTriggerPressed), (c.pressed0 & 4) ? 1u : 0u);
        EXPECT_EQ(rec(1, G::kTriggerHeld), (c.held1 & 4) ? 1u : 0u);
        EXPECT_EQ(rec(1, G::kTriggerPressed), (c.pressed1 & 4) ? 1u : 0u);
    }
}

TEST_F(GunInput, SelectionByModeAndAlternation) {
    call(fn_8c0fd484, 1, 0x40);
    auto requests = [&] {
        std::vector<u32> out;
        for (const StubCall& s : stubs.calls_to(kRequest)) out.push_back(s.r[0]);
        return out;
    };
    auto hook = [&] {
        ctx.r[0] = 0x1234;
        EXPECT_EQ(call(fn_8c0fd8c6), 0u);
    };
    // Mode 1, limit 6, trigger held: the sixth call finds an old count of 6 only without a
    // frame step in between.
    buttons(12, 4, 0);
    buttons(18, 0, 0);
    for (int i = 0; i < 6; ++i) hook();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(mem.get32(G::kSampling + 8), 6u);
    hook();
    EXPECT_EQ(requests(), (std::vector<u32>{12}));
    EXPECT_EQ(mem.get32(G::kSampling + 8), 0u);
    for (int i = 0; i < 6; ++i) hook();
    ASSERT_TRUE(run(fn_8c0fdcd2));
    EXPECT_EQ(mem.get32(G::kSampling + 8), 0u);
    // Both players wanting one on three calls: one toggle, the same unit three times.
    stubs.calls.clear();
    mem.put32(G::kSampling, 0);
    mem.put32(G::kSampling + 12, 0);
    buttons(12, 0, 4);
    buttons(18, 0, 4);
    for (int i = 0; i < 3; ++i) hook();
    EXPECT_EQ(requests(), (std::vector<u32>{18, 18, 18}));
    EXPECT_EQ(mem.get32(G::kBothRequestCount), 3u);
    ASSERT_TRUE(run(fn_8c0fdcd2));
    EXPECT_EQ(mem.get32(G::kBothRequestCount), 0u);
    hook();
    EXPECT_EQ(requests().back(), 12u);
    // Mode 3 behaves as mode 0; a player off its gun port or disabled never wants one.
    stubs.calls.clear();
    mem.put32(G::kSampling, 3);
    buttons(18, 4, 4);
    port_kind[1] = 1;
    hook();
    EXPECT_EQ(requests(), (std::vector<u32>{12}));
    port_kind[1] = 3;
    mem.put8(G::kGunEnabled + 1, 0);
    buttons(12, 0, 0);
    hook();
    EXPECT_EQ(requests().size(), 1u);
    // Mode 2 counts only before the first two-player request of the interval.
    mem.put8(G::kGunEnabled + 1, 1);
    mem.put_words(G::kSampling, {2, 2, 0, 2, 2, 0});
    ASSERT_TRUE(run(fn_8c0fdcd2));
    stubs.calls.clear();
    hook();
    EXPECT_TRUE(requests().empty());
    hook();
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(mem.get32(G::kBothRequestCount), 1u);
    hook();
    EXPECT_EQ(mem.get32(G::kSampling + 8), 2u);
    ASSERT_TRUE(run(fn_8c0fdcd2));
    EXPECT_EQ(mem.get32(G::kSampling + 8), 0u);
}

TEST_F(GunInput, SelectionCallsTheSampleHookWhenSet) {
    stubs.stub(0x8c650000, returns(5));
    mem.put32(G::kSampleHook, 0x8c650000);
    EXPECT_EQ(call(fn_8c0fd8c6), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c650000).size(), 1u);
    mem.put32(G::kSampleHook, 0);
    EXPECT_EQ(call(fn_8c0fd8c6), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c650000).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
