// The board main menu: page drawing, cursor steps, select on enabled, disabled and leave rows,
// and a handler's frames.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/main_menu.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace mm = bm::main_menu;
constexpr u32 kHandler = 0x8c650000;

class MainMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        text_list(bm::kFrameLists[0].items, bm::kFrameLists[0].count_word, 2);
        text_list(bm::kFrameLists[1].items, bm::kFrameLists[1].count_word, 1);
        for (u32 i = 0; i < 6; ++i) {
            mem.put32(mm::kHandlers + 4 * i, kHandler + 16 * i);
            mem.put32(mm::kEnable + 4 * i, i == 2 ? 2 : (i == 4 ? 0 : 1));
            handler(kHandler + 16 * i, 1);
        }
        mem.put32(mm::kCursor, 0);
        mem.put32(mm::kActive, 0);
        stubs.stub(draw::kClock, returns(0));
    }
    u32 frame(u32 event) {
        stubs.stub(0x8c0f97b4, returns(event));
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0f9632));
        return ctx.r[0];
    }
    std::vector<u32> handler_calls() const {
        std::vector<u32> rows;
        for (const StubCall& c : stubs.calls)
            if (c.target >= kHandler && c.target < kHandler + 96) rows.push_back((c.target - kHandler) / 16);
        return rows;
    }
};

TEST_F(MainMenu, EventsOnEachRow) {
    struct Case {
        const char* name;
        u32 cursor, event;
        u32 r0, cursor_after, active_after;
    };
    const Case cases[] = {
        {"step on row 0", 0, 1, 1, 1, 0},
        {"step on row 5", 5, 1, 1, 6, 0},
        {"step on row 6 wraps", 6, 1, 1, 0, 0},
        {"step from a stray row 9", 9, 1, 1, 0, 0},
        {"select an enabled row", 1, 2, 1, 1, 1},
        {"select a row enabled with 2", 2, 2, 1, 2, 0},
        {"select a disabled row", 4, 2, 1, 4, 0},
        {"select the leave row", 6, 2, 0, 0, 0},
        {"no event", 3, 0, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(mm::kCursor, c.cursor);
        mem.put32(mm::kActive, 0);
        EXPECT_EQ(frame(c.event), c.r0);
        EXPECT_EQ(mem.get32(mm::kCursor), c.cursor_after);
        EXPECT_EQ(mem.get32(mm::kActive), c.active_after);
        EXPECT_TRUE(handler_calls().empty());
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(MainMenu, PageDrawing) {
    // A step: the marker of this frame is still on the old row.
    mem.put32(mm::kCursor, 3);
    frame(1);
    EXPECT_EQ(mem.get32(mm::kCursor), 4u);
    const auto lines = drawing();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "clear");
    // Texts drawn in order: the two frame lists, the title, rows 0-5 (enabled or disabled
    // form), the leave row.
    std::vector<u32> texts;
    for (const StubCall& c : stubs.calls_to(draw::kText)) texts.push_back(c.r[1]);
    auto string_of = [&](u32 item) { return mem.get32(item + 12); };
    std::vector<u32> expected = {string_of(bm::kFrameLists[0].items),
                                 string_of(bm::kFrameLists[0].items + 16),
                                 string_of(bm::kFrameLists[1].items), string_of(mm::kTitle)};
    for (u32 i = 0; i < 6; ++i)
        expected.push_back(string_of((i == 2 || i == 4 ? mm::kDisabledRows : mm::kEnabledRows) + 16 * i));
    expected.push_back(string_of(mm::kLeaveText));
    ASSERT_GE(texts.size(), expected.size());
    texts.resize(expected.size());
    EXPECT_EQ(texts, expected);
    // The date line on row 22, then the marker at (12, 12) for cursor 3.
    EXPECT_EQ(stubs.calls_to(draw::kNumber).front().r[0], 12u << 16 | 22);
    EXPECT_EQ(lines.back(), "strip 96,96 104,100 96,104");
}

TEST_F(MainMenu, HandlerRunsFromTheNextFrameUntilItReturnsZero) {
    mem.put32(mm::kCursor, 1);
    EXPECT_EQ(frame(2), 1u);
    EXPECT_TRUE(handler_calls().empty());
    handler(kHandler + 16, 1);
    EXPECT_EQ(frame(1), 1u);  // the event is not read while the handler runs
    EXPECT_EQ(handler_calls(), (std::vector<u32>{1}));
    EXPECT_EQ(drawing(), (std::vector<std::string>{"clear"}));
    EXPECT_EQ(mem.get32(mm::kCursor), 1u);
    handler(kHandler + 16, 0);
    EXPECT_EQ(frame(0), 1u);
    EXPECT_EQ(handler_calls(), (std::vector<u32>{1}));
    EXPECT_EQ(mem.get32(mm::kActive), 0u);
    // The page is back in the next frame with the cursor on the same row.
    frame(0);
    EXPECT_TRUE(handler_calls().empty());
    EXPECT_EQ(drawing().back(), "strip 96,64 104,68 96,72");
}

}  // namespace
}  // namespace orvex::gen::test
