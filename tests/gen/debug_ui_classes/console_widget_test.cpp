// The debug UI text console widget: set-up, clean-up and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_01/debug_ui_console_widget.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kConsole = 0x8c300000, kCells = 0x8c310000, kRoot = 0x8c301000, kStyle = 0x8c302000;
constexpr u32 kHeapAlloc = 0x8c0164f2, kRelease = 0x8c01647e, kDrawText = 0x8c017fc8, kLineFeed = 0x8c0181d8;

class DebugUiConsoleWidget : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(ui::kRootWord, kRoot);
        stubs.stub(0x8c0189fa, returns(kStyle));
        for (u32 a : {tools::kFillQuad, tools::kPressedFrameRect, tools::kObjectInit, kRelease}) stubs.stub(a);
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory&) { lines.push_back(mem.get_string(c.r[5], 300)); };
        stubs.stub(kDrawText, text);
        StubResult feed;
        feed.action = [this](sh4::Ctx& c, Memory&) { EXPECT_EQ(c.fr[4], 1.0f); };
        stubs.stub(kLineFeed, feed);
        fill_registers();
    }
    void console(s32 w, s32 h, u32 cursor_row, u32 follow, u32 scroll_row, u32 scroll_column) {
        mem.put_words(kConsole + ui::kRect, {5, 6, u32(w), u32(h)});
        mem.put32(kConsole + tools::kConsoleCells, kCells);
        mem.put32(kConsole + tools::kConsoleColumns, 80);
        mem.put32(kConsole + tools::kConsoleRows, 100);
        mem.put32(kConsole + tools::kConsoleCursorRow, cursor_row);
        mem.put32(kConsole + tools::kConsoleFollowCursor, follow);
        mem.put32(kConsole + tools::kConsoleScrollRow, scroll_row);
        mem.put32(kConsole + tools::kConsoleScrollColumn, scroll_column);
        mem.put32(kConsole + tools::kTitleTextColour, 0xffabcdef);
        mem.put32(kStyle + tools::kFontCellWidth, 8);
        mem.put32(kStyle + tools::kFontCellHeight, 16);
        // Row r holds 'A' + r % 26 in every cell but the ones the tests clear.
        for (u32 row = 0; row < 100; ++row)
            for (u32 c = 0; c < 80; ++c) mem.put32(kCells + 4 * (row * 80 + c), 'A' + row % 26);
    }
    std::vector<std::string> lines;
};

TEST_F(DebugUiConsoleWidget, InitBuildsAnEmptyGridAndTheBodyFreesIt) {
    StubResult alloc;
    alloc.r0 = kCells;
    stubs.stub(kHeapAlloc, alloc);
    mem.put32(kCells + 4 * 7999, 0x55);
    mem.put_string(tools::kTextConsoleTag, "TextConsole");
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02da6c));
    EXPECT_EQ(ctx.r[0], kConsole);
    EXPECT_EQ(mem.get32(kConsole), 0x107u);
    EXPECT_EQ(stubs.calls_to(kHeapAlloc)[0].r[0], 32000u);
    const std::pair<u32, u32> expected[] = {
        {tools::kConsoleCells, kCells}, {tools::kConsoleColumns, 80},   {tools::kConsoleRows, 100},
        {tools::kConsoleScrollColumn, 0}, {tools::kConsoleScrollRow, 0}, {tools::kConsoleCursorColumn, 0},
        {tools::kConsoleCursorRow, 0},  {tools::kConsoleFollowCursor, 1}};
    for (const auto& [offset, value] : expected) EXPECT_EQ(mem.get32(kConsole + offset), value) << offset;
    EXPECT_EQ(mem.get32(kCells + 4 * 7999), 0u);
    stubs.stub(tools::kObjectDestroyBody);
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02dafe));
    EXPECT_EQ(stubs.calls_to(kRelease)[0].r[0], kCells);
    EXPECT_EQ(stubs.calls_to(tools::kObjectDestroyBody)[0].r[0], kConsole);
    // Without memory the grid is not cleared.
    stubs.stub(kHeapAlloc, returns(0));
    stubs.calls.clear();
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02da6c));
    EXPECT_EQ(mem.get32(kConsole + tools::kConsoleCells), 0u);
    EXPECT_TRUE(stubs.calls_to(0x8c022bc8).empty());
}

TEST_F(DebugUiConsoleWidget, DrawingShowsTheRowsAboveTheCursorOrFromTheScrollRow) {
    struct Case {
        const char* name;
        s32 w, h;
        u32 cursor_row, follow, scroll_row, scroll_column;
        u32 first_row, rows, columns;
    };
    const Case cases[] = {
        {"following the cursor", 640, 480, 50, 1, 0, 0, 20, 30, 80},
        {"cursor above the view's height", 640, 480, 10, 1, 7, 0, 0, 30, 80},
        {"from the scroll row", 640, 480, 50, 0, 7, 0, 7, 30, 80},
        {"a narrow console", 100, 40, 0, 1, 0, 0, 0, 2, 12},
        {"too small for a cell", 7, 15, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console(c.w, c.h, c.cursor_row, c.follow, c.scroll_row, c.scroll_column);
        lines.clear();
        stubs.calls.clear();
        ctx.r[4] = kConsole;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02db74));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kConsole + tools::kConsoleVisibleColumns), c.columns);
        EXPECT_EQ(mem.get32(kConsole + tools::kConsoleVisibleRows), c.rows);
        ASSERT_EQ(lines.size(), c.rows);
        for (u32 i = 0; i < c.rows; ++i)
            EXPECT_EQ(lines[i], std::string(c.columns, char('A' + (c.first_row + i) % 26))) << i;
        EXPECT_EQ(stubs.calls_to(kLineFeed).size(), c.rows);
        EXPECT_EQ(mem.get32(kStyle + ui::kTextColour), 0xffabcdefu);
        EXPECT_EQ(mem.get32(kConsole + ui::kTextOriginX), 2u);
        EXPECT_EQ(mem.get32(kConsole + ui::kTextOriginY), 2u);
        const auto frame = stubs.calls_to(tools::kPressedFrameRect);
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0].r[2], kConsole + tools::kTitleFrame);
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    }
}

TEST_F(DebugUiConsoleWidget, LinesEndAtAnEmptyCellAndShiftByTheScrollColumn) {
    console(640, 32, 0, 0, 0, 3);  // two rows
    mem.put32(kCells + 4 * 5, 0);  // row 0, column 5
    for (u32 c = 0; c < 80; ++c) mem.put32(kCells + 4 * (80 + c), '0' + c % 10);
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02db74));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "AA");  // columns 3 and 4
    // The view runs on into the next row past the grid's last column.
    std::string second;
    for (u32 c = 3; c < 80; ++c) second.push_back(char('0' + c % 10));
    second += "CCC";
    EXPECT_EQ(lines[1], second);
    // At most 255 cells go into a line.
    lines.clear();
    console(4000, 16, 0, 0, 0, 0);
    mem.put32(kStyle + tools::kFontCellWidth, 1);
    ctx.r[4] = kConsole;
    ASSERT_TRUE(run(fn_8c02db74));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 255u);
}

}  // namespace
}  // namespace orvex::gen::test
