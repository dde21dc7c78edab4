// The debug UI text console's text methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_02/debug_ui_text_console.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace tools = debug_ui_tools;

constexpr u32 kConsole = 0x8c300000, kCells = 0x8c310000, kText = 0x8c2f0000, kFormat = 0x8c2f1000;

class DebugUiTextConsole : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_02" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        grid(80, 100);
        fill_registers();
    }
    void grid(u32 columns, u32 rows) {
        mem.put32(kConsole + tools::kConsoleCells, kCells);
        mem.put32(kConsole + tools::kConsoleColumns, columns);
        mem.put32(kConsole + tools::kConsoleRows, rows);
        cursor(0, 0);
        for (u32 i = 0; i < columns * rows; ++i) mem.put32(kCells + 4 * i, 0);
        columns_ = columns;
    }
    void cursor(u32 row, u32 column) {
        mem.put32(kConsole + tools::kConsoleCursorRow, row);
        mem.put32(kConsole + tools::kConsoleCursorColumn, column);
    }
    std::pair<u32, u32> where() const {
        return {mem.get32(kConsole + tools::kConsoleCursorRow), mem.get32(kConsole + tools::kConsoleCursorColumn)};
    }
    // Row `row` as text: empty cells as '.'.
    std::string line(u32 row) const {
        std::string s;
        for (u32 c = 0; c < columns_; ++c) {
            const u32 cell = mem.get32(kCells + 4 * (row * columns_ + c));
            s.push_back(cell == 0 ? '.' : char(cell));
        }
        return s;
    }
    void write(const std::string& text) {
        for (u32 i = 0; i < text.size(); ++i) mem.put8(kText + i, u8(text[i]));
        mem.put8(kText + u32(text.size()), 0);
        ctx.r[4] = kConsole;
        ctx.r[5] = kText;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02ddba));
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    }
    u32 columns_ = 0;
};

TEST_F(DebugUiTextConsole, WritingFillsLinesAndWraps) {
    write("AB");
    EXPECT_EQ(mem.get32(kCells), 65u);
    EXPECT_EQ(mem.get32(kCells + 4), 66u);
    EXPECT_EQ(where(), std::make_pair(0u, 2u));
    struct Case {
        const char* name;
        std::string text;
        std::pair<u32, u32> cursor;
        std::string row0, row1;
    };
    const Case cases[] = {
        {"81 characters wrap", std::string(81, 'x'), {1, 1}, std::string(80, 'x'), "x" + std::string(79, '.')},
        {"exactly 80", std::string(80, 'x'), {1, 0}, std::string(80, 'x'), std::string(80, '.')},
        {"a character and a line feed", "a\n", {1, 0}, "a" + std::string(79, '.'), std::string(80, '.')},
        {"two line feeds", "\n\n", {2, 0}, std::string(80, '.'), std::string(80, '.')},
        {"skipped bytes", "a\tb\rc\x7f" "d\xc8" "e", {0, 5}, "abcde" + std::string(75, '.'), std::string(80, '.')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid(80, 100);
        write(c.text);
        EXPECT_EQ(where(), c.cursor);
        EXPECT_EQ(line(0), c.row0);
        EXPECT_EQ(line(1), c.row1);
    }
}

TEST_F(DebugUiTextConsole, TheBottomLineScrollsTheGridUp) {
    grid(4, 3);
    write("aaaa" "bbbb" "cc");
    EXPECT_EQ(where(), std::make_pair(2u, 2u));
    write("cc");  // the third line is full: the grid scrolls, the cursor stays on the last row
    EXPECT_EQ(where(), std::make_pair(2u, 0u));
    EXPECT_EQ(line(0), "bbbb");
    EXPECT_EQ(line(1), "cccc");
    EXPECT_EQ(line(2), "....");
    // Scroll by more lines than the cursor's row: limited to the row; by 0: nothing changes.
    struct Case {
        u32 row, lines;
        std::vector<std::string> after;
        u32 row_after;
    };
    const Case cases[] = {
        {2, 1, {"bbbb", "cccc", "...."}, 1},  // from {aaaa, bbbb, cccc}
        {1, 5, {"bbbb", "cccc", "...."}, 0},
        {2, 5, {"cccc", "....", "...."}, 0},
        {0, 2, {"aaaa", "bbbb", "cccc"}, 0},
        {2, 0, {"aaaa", "bbbb", "cccc"}, 2},
        {2, u32(-1), {"aaaa", "bbbb", "cccc"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << s32(c.lines));
        grid(4, 3);
        const std::string cells = "aaaabbbbcccc";
        for (u32 i = 0; i < cells.size(); ++i) mem.put32(kCells + 4 * i, u8(cells[i]));
        cursor(c.row, 1);
        ctx.r[4] = kConsole;
        ctx.r[5] = c.lines;
        ASSERT_TRUE(run(fn_8c02dcd4));
        EXPECT_EQ((std::vector<std::string>{line(0), line(1), line(2)}), c.after);
        EXPECT_EQ(where().first, c.row_after);
    }
    // With 100 rows and the cursor on row 99, a new line moves rows 1-99 up.
    grid(80, 100);
    cursor(98, 0);
    write("first\nlast");
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02dd5e));
    EXPECT_EQ(where(), std::make_pair(99u, 0u));
    EXPECT_EQ(line(97).substr(0, 5), "first");
    EXPECT_EQ(line(98).substr(0, 4), "last");
    EXPECT_EQ(line(99), std::string(80, '.'));
}

TEST_F(DebugUiTextConsole, ClearAndFormattedWrite) {
    write("some text\nmore");
    mem.put32(kConsole + tools::kConsoleScrollColumn, 3);
    mem.put32(kConsole + tools::kConsoleScrollRow, 4);
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02dd80));
    EXPECT_EQ(where(), std::make_pair(0u, 0u));
    EXPECT_EQ(mem.get32(kConsole + tools::kConsoleScrollColumn), 0u);
    EXPECT_EQ(mem.get32(kConsole + tools::kConsoleScrollRow), 0u);
    for (u32 i = 0; i < 8000; ++i) ASSERT_EQ(mem.get32(kCells + 4 * i), 0u) << i;
    struct Case {
        std::string format;
        u32 value;
        std::string row0;
    };
    const Case cases[] = {
        {"plain\ttext", 0, "plaintext"},
        {"n=%d!", 42, "n=42!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        grid(80, 100);
        mem.put_string(kFormat, c.format);
        ctx.r[15] = kStackTop - 8;
        mem.put32(ctx.r[15], kFormat);
        mem.put32(ctx.r[15] + 4, c.value);
        ctx.r[4] = kConsole;
        ASSERT_TRUE(run(fn_8c02de48));
        EXPECT_EQ(line(0).substr(0, c.row0.size()), c.row0);
        EXPECT_EQ(ctx.r[15], kStackTop - 8);
    }
    // 2000 characters: formatting stops at 1023, which fill 12 lines and 63 cells.
    grid(80, 100);
    mem.put_string(kFormat, "%s");
    mem.put_string(0x8c2f2000, std::string(2000, 'w'));
    ctx.r[15] = kStackTop - 8;
    mem.put_words(ctx.r[15], {kFormat, 0x8c2f2000});
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02de48));
    EXPECT_EQ(where(), std::make_pair(12u, 63u));
}

}  // namespace
}  // namespace orvex::gen::test
