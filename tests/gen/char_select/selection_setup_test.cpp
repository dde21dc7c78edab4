// Countdowns, unlock bits from the board counters and the drawn preset teams.
#include <gtest/gtest.h>

#include <set>

#include "gen/tavun_part_05/selection_setup.h"
#include "tests/gen/char_select/select_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBoardCopy = 0x8c0f67ac;

class SelectionSetup : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        stubs.allow(kClearPicks);
        stubs.allow(kSmod);
    }
    // The board copy stub writes w0, w1, w2 to its r4.
    void board_counters(u32 w0, u32 w1, u32 w2 = 0x77777777) {
        StubResult copy;
        copy.action = [w0, w1, w2](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], w0);
            m.write32(c.r[4] + 4, w1);
            m.write32(c.r[4] + 8, w2);
        };
        stubs.stub(kBoardCopy, copy);
    }
    void threshold(u32 i, u32 t0, u32 t1, u32 mask) {
        mem.put32(sel::kUnlockThresholds + sel::kUnlockThresholdSize * i, t0);
        mem.put32(sel::kUnlockThresholds + sel::kUnlockThresholdSize * i + 4, t1);
        mem.put32(sel::kUnlockMasks + 4 * i, mask);
    }
    u16 member(u32 row, u32 column, u32 k) { return mem.get16(sel::drawn_team(row, column) + 2 * k); }
};

TEST_F(SelectionSetup, CountdownsAreArmedInOrder) {
    for (u32 a : {sel::kSelTimer, sel::kSelTimerFrames, sel::kCountdownSeconds, sel::kCountdownFrames,
                  sel::kTimeOver})
        mem.put16(a, 0xbeef);
    mem.clear_logs();
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c066624));
    const std::vector<StoreRecord> expected = {
        {sel::kSelTimerFrames, 2, 90, 0x8c066624}, {sel::kSelTimer, 2, 20, 0x8c066624},
        {sel::kCountdownFrames, 2, 60, 0x8c066624}, {sel::kCountdownSeconds, 2, 10, 0x8c066624},
        {sel::kTimeOver, 2, 0, 0x8c066624}};
    EXPECT_EQ(mem.stores, expected);
    expect_kept(before, {});
}

TEST_F(SelectionSetup, UnlockBitsFollowTheBoardCounters) {
    struct Case {
        const char* name;
        u32 enable, w0, w1;
        u32 expected;
    };
    // Entries: (5, 0) -> 0x01, (4, 7) -> 0x02, (100, 100) -> 0x04, (0, 0) mask 0x0100 -> 0,
    // (0xffffffff, 0) -> 0x40.
    const Case cases[] = {
        {"disabled", 0, 0xffffffff, 0xffffffff, 0},
        {"below every threshold but the empty one", 1, 0, 0, 0},
        {"word 0 reaches its threshold", 1, 5, 0, 0x01},
        {"word 1 below its own threshold", 1, 4, 6, 0},
        {"both entries reached", 1, 5, 7, 0x03},
        {"a larger pair is not enough", 1, 99, 0xffffffff, 0x03},
        {"compared unsigned", 1, 0xffffffff, 0xffffffff, 0x47},
    };
    threshold(0, 5, 0, 0x01);
    threshold(1, 4, 7, 0x02);
    threshold(2, 100, 100, 0x04);
    threshold(3, 0, 0, 0x0100);
    threshold(4, 0xffffffff, 0, 0xffffff40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board_counters(c.w0, c.w1);
        mem.put8(sel::kUnlockBits, 0xaa);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.enable;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c066646));
        EXPECT_EQ(mem.get8(sel::kUnlockBits), c.expected);
        const std::vector<StoreRecord> stores = global_stores();
        ASSERT_FALSE(stores.empty());
        EXPECT_EQ(stores[0].address, sel::kUnlockBits);  // cleared before anything is tested
        EXPECT_EQ(stores[0].value, 0u);
        const std::vector<StubCall> copies = stubs.calls_to(kBoardCopy);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].r[0], before.r[15] - 8 - 12);  // the 12-byte buffer below r14, pr
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[14], before.pr}));
        expect_kept(before, {1, 2, 3, 4});
    }
}

class DrawnTeams : public SelectionSetup {
protected:
    void SetUp() override {
        SelectionSetup::SetUp();
        mem.put_float(sel::kTeamScale, 11.0f / 32768);
        for (u32 n = 0; n < sel::kTeamPresetCount; ++n)
            mem.put_bytes(sel::kTeamPresets + 3 * n, {u8(n), u8(20 + n), u8(n == 4 ? 0xff : 30 + n)});
        for (u32 i = 0; i < 64; ++i) mem.put8(sel::kPickUsed + i, 1);
    }
    u32 preset_of(u32 row, u32 column) { return member(row, column, 0); }
};

TEST_F(DrawnTeams, EveryDrawStartsAtTheScaledRandomPreset) {
    // rand = 0 each time: column 0 takes presets 0..8 in row order; later columns skip the
    // presets of earlier columns of the same row.
    rand_results({0});
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0666f0));
    EXPECT_EQ(stubs.calls_to(kRand).size(), 36u);
    for (u32 i = 0; i < 64; ++i) EXPECT_EQ(mem.get8(sel::kPickUsed + i), 0) << i;
    for (u32 row = 0; row < 9; ++row) EXPECT_EQ(preset_of(row, 0), row);
    EXPECT_EQ(preset_of(0, 1), 1u);  // preset 0 clashes with column 0 of row 0
    EXPECT_EQ(preset_of(1, 1), 0u);
    EXPECT_EQ(preset_of(2, 1), 3u);  // 0 and 1 used in this column, 2 clashes
    // Preset 4's third byte 0xff is stored sign-extended.
    EXPECT_EQ(member(4, 0, 1), 24u);
    EXPECT_EQ(member(4, 0, 2), 0xffffu);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    for (int n : {11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(DrawnTeams, ColumnsHoldDistinctPresetsOrRepeatThePreviousEntry) {
    struct Case {
        const char* name;
        std::vector<u32> draws;
    };
    const Case cases[] = {
        {"rising draws", {0, 3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000, 27000, 30000, 32767}},
        {"one high draw", {32767}},
        {"alternating", {100, 20000, 5000, 31000, 17000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        rand_results(c.draws);
        fill_registers();
        ASSERT_TRUE(run(fn_8c0666f0));
        u32 previous = 0xffff;
        for (u32 column = 0; column < 4; ++column) {
            std::set<u32> seen;
            for (u32 row = 0; row < 9; ++row) {
                const u32 p = preset_of(row, column);
                ASSERT_LT(p, sel::kTeamPresetCount);
                EXPECT_EQ(member(row, column, 1), 20 + p);
                bool clashes = false;
                for (u32 d = 0; d < column; ++d) clashes |= preset_of(row, d) == p;
                if (seen.count(p) || clashes) {
                    EXPECT_EQ(p, previous) << row << "," << column;
                }
                seen.insert(p);
                previous = p;
            }
        }
    }
}

TEST_F(DrawnTeams, PresetsWithTheTopBitSetNeverClash) {
    // First members 0x80 + n are stored as 0xff80 + n and never equal the signed byte.
    for (u32 n = 0; n < sel::kTeamPresetCount; ++n) mem.put8(sel::kTeamPresets + 3 * n, u8(0x80 + n));
    rand_results({0});
    fill_registers();
    ASSERT_TRUE(run(fn_8c0666f0));
    for (u32 column = 0; column < 4; ++column)
        for (u32 row = 0; row < 9; ++row) EXPECT_EQ(preset_of(row, column), 0xff80u + row);
}

}  // namespace
}  // namespace orvex::gen::test
