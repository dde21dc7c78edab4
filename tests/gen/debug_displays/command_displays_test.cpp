// Command list and input history displays: listable entries after the scroll with their
// colours, separator and buttons, the scroll clamps, the 17-row limit; the history's logging
// (held input once, kinds, the nineteenth change, the reset) and its columns and colours.
#include <gtest/gtest.h>

#include "gen/records/debug_flags.h"
#include "gen/records/player.h"
#include "gen/tavun_part_10/command_displays.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kEntryOf = 0x8c07d114;
constexpr u32 kInput = 0x8c07a47e;
constexpr u32 kClassify = 0x8c0b6388;
constexpr u32 kRow = 0x8c0ba950;
constexpr u32 kColour = 0x8c0c8758;
constexpr u32 kDraw = 0x8c0c88e4;
constexpr u32 kClear = 0x8c0bafbc;
constexpr u32 kLogs = 0x8c35af18;

struct Entry {
    u16 action, command, buttons;
    u8 type;
};

class CommandDisplays : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 p = 0; p < 2; ++p) {
            mem.put8(player::record(p) + 3, 1);
            mem.put8(player::record(p) + player::kTeam + 32 + 4, u8(7 + p));
        }
        StubResult entry;  // unpacks entries[r5] into the record at r6
        entry.action = [this](sh4::Ctx& c, Memory&) {
            const u32 n = u32(entries.size());
            if (s32(c.r[5]) >= s32(n)) {
                c.r[0] = 0;
                return;
            }
            const Entry& e = entries[c.r[5]];
            mem.put16(c.r[6], e.action);
            mem.put16(c.r[6] + 4, e.command);
            mem.put16(c.r[6] + 8, e.buttons);
            mem.put8(c.r[6] + 0x21, e.type);
            c.r[0] = n;
        };
        stubs.stub(kEntryOf, entry);
        StubResult classify;  // class = action's high nibble
        classify.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[6] & 0xf0; };
        stubs.stub(kClassify, classify);
        stubs.stub(kRow, returns(3));
        stubs.stub(kColour);
        stubs.stub(kDraw);
        stubs.stub(kClear);
    }
    void inputs(std::vector<u32> words) {
        std::vector<StubResult> results;
        for (u32 w : words) results.push_back(returns(w));
        stubs.script(kInput, results);
    }
    void frame(u32 flags) {
        mem.put32(debug_flags::kWord2, flags);
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c0bb05c));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    std::vector<Entry> entries;
};

TEST_F(CommandDisplays, CommandListRows) {
    entries = {{0x10, 40, 0, 0}, {0x50, 36, 0x0101, 0}, {0x60, 30, 0, 0}, {0x70, 50, 0x2400, 1},
               {0x60, 37, 0x2200, 0}};
    mem.put16(kLogs + 0x4e, 1);  // one listable entry passed over
    inputs({0, 0, 0, 0});
    frame(debug_flags::kCommandList);
    const std::vector<StubCall> rows = stubs.calls_to(kRow);
    ASSERT_EQ(rows.size(), 5u);  // player 0 passes one listable entry, player 1 none
    EXPECT_EQ(rows[0].r[0], 1u);
    EXPECT_EQ(rows[0].r[1], 7u);
    EXPECT_EQ(rows[0].r[2], 1u);
    EXPECT_EQ(rows[0].r[3], 1u);
    EXPECT_EQ(rows[1].r[1], 8u);
    EXPECT_EQ(rows[1].r[3], 2u);
    EXPECT_EQ(rows[2].r[0], 21u);
    EXPECT_EQ(rows[2].r[2], 5u);
    EXPECT_EQ(rows[2].r[3], 0u);
    std::vector<u32> colours;
    for (const StubCall& c : stubs.calls_to(kColour)) colours.push_back(c.r[0]);
    EXPECT_EQ(colours, (std::vector<u32>{0xfffcb212, 0xff11fd43, 0xffffffff, 0xfffcb212,
                                         0xff11fd43}));
    const std::vector<StubCall> draws = stubs.calls_to(kDraw);
    // Player 0: row 7: separator at 1 + 3, buttons 0x100 at 5; row 8: separator, 0x200, 0x2000.
    ASSERT_GE(draws.size(), 5u);
    EXPECT_EQ(draws[0].stack[0], 4u);
    EXPECT_EQ(draws[0].stack[1], 7u);
    EXPECT_EQ(draws[0].stack[3], 16u);
    EXPECT_EQ(draws[1].stack[0], 5u);
    EXPECT_EQ(draws[1].stack[3], 12u);
    EXPECT_EQ(draws[3].stack[0], 5u);
    EXPECT_EQ(draws[3].stack[1], 8u);
    EXPECT_EQ(draws[4].stack[0], 6u);
    EXPECT_EQ(stubs.calls_to(kClassify)[0].r[0], 7u);
}

TEST_F(CommandDisplays, ScrollClampsAndRowLimit) {
    entries.assign(30, Entry{0x10, 40, 0, 0});
    mem.put16(kLogs + 0x4e, 40);
    mem.put16(kLogs + 80 + 0x4e, u16(-3));
    inputs({0x2000, 0x1, 0x2000, 0x3});
    frame(debug_flags::kCommandList);
    EXPECT_EQ(mem.get16(kLogs + 0x4e), 29);
    EXPECT_EQ(mem.get16(kLogs + 80 + 0x4e), 0);
    // Player 0 shows entry 29 only; player 1 seventeen rows.
    EXPECT_EQ(stubs.calls_to(kRow).size(), 1u + 17u);
    entries.clear();
    inputs({0x2000, 0, 0, 0});
    frame(debug_flags::kCommandList);
    EXPECT_EQ(s16(mem.get16(kLogs + 0x4e)), -1);
}

TEST_F(CommandDisplays, InputHistoryLogsAndDraws) {
    for (u32 a = kLogs; a < kLogs + 160; ++a) mem.put8(a, 0);
    // Player 0: 0 -> 0x0100 (kind 1), then 0x0101 (kind 2); player 1 unchanged at 0.
    inputs({0, 0x0100, 0, 0});
    frame(debug_flags::kInputHistory);
    inputs({0, 0x0101, 0, 0});
    frame(debug_flags::kInputHistory);
    inputs({0, 0x0101, 0, 0});
    frame(debug_flags::kInputHistory);  // held: not logged again
    EXPECT_EQ(mem.get32(kLogs), 2u);
    EXPECT_EQ(mem.get16(kLogs + 4), 0x0100);
    EXPECT_EQ(mem.get16(kLogs + 6), 0x0101);
    EXPECT_EQ(mem.get16(kLogs + 0x28), 1);
    EXPECT_EQ(mem.get16(kLogs + 0x2a), 2);
    EXPECT_EQ(mem.get32(kLogs + 80), 0u);
    std::vector<u32> colours;
    for (const StubCall& c : stubs.calls_to(kColour)) colours.push_back(c.r[0]);
    EXPECT_EQ(colours, (std::vector<u32>{0xffff0000, 0xffffffff, 0xffffffff, 0xffff0000}));
    const std::vector<StubCall> draws = stubs.calls_to(kDraw);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].stack[0], 1u);  // column 1, row 26: direction 0
    EXPECT_EQ(draws[0].stack[1], 26u);
    EXPECT_EQ(draws[1].stack[1], 25u);  // its button
    EXPECT_EQ(draws[2].stack[0], 2u);
    EXPECT_EQ(draws[3].stack[1], 25u);
    // The nineteenth change drops the oldest.
    for (u32 n = 0; n < 17; ++n) {
        inputs({0, 0x10 + n, 0, 0});
        frame(debug_flags::kInputHistory);
    }
    EXPECT_EQ(mem.get32(kLogs), 18u);
    EXPECT_EQ(mem.get16(kLogs + 4), 0x0101);
    EXPECT_EQ(mem.get16(kLogs + 4 + 2 * 17), 0x20);
    // Bit 0x2000 of the word +6 clears the record first.
    inputs({0x2000, 0x30, 0, 0});
    frame(debug_flags::kInputHistory);
    ASSERT_EQ(stubs.calls_to(kClear).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kClear)[0].r[0], 0u);
}

}  // namespace
}  // namespace orvex::gen::test
