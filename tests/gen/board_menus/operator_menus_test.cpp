// The operator submenu and the hook menu: steps, selects against their availability tests, the
// leave row, a handler's frames, and what each page draws.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/operator_menus.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace sm = bm::submenu;
namespace hm = bm::hook_menu;
constexpr u32 kHandler = 0x8c650000;

// A menu of the pattern: its routine, its words and the marker column.
struct Menu {
    const char* name;
    sh4::GuestFn fn;
    u32 handlers, cursor, running, enable;  // enable = 0: the handler word decides
    u32 rows, column;
};
const Menu kSubmenu{"submenu", fn_8c0f9eb8, sm::kHandlers, sm::kCursor, sm::kActive, 0, 6, 12};
const Menu kHookMenu{"hook menu", fn_8c0fb68a, hm::kHandlers, hm::kCursor, hm::kRunning, hm::kEnable, 5, 11};

class OperatorMenus : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        mem.put32(sm::kFooter, 0x8c10f000);
    }
    void reset(const Menu& m) {
        for (u32 i = 0; i + 1 < m.rows; ++i) {
            mem.put32(m.handlers + 4 * i, kHandler + 16 * i);
            handler(kHandler + 16 * i, 1);
            if (m.enable) mem.put32(m.enable + 4 * i, 1);
        }
        mem.put32(m.cursor, 0);
        mem.put32(m.running, 0);
    }
    u32 frame(const Menu& m, u32 event) {
        stubs.stub(0x8c0f97b4, returns(event));
        stubs.calls.clear();
        EXPECT_TRUE(run(m.fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<u32> handler_rows() const {
        std::vector<u32> rows;
        for (const StubCall& c : stubs.calls)
            if (c.target >= kHandler && c.target < kHandler + 0x100) rows.push_back((c.target - kHandler) / 16);
        return rows;
    }
};

TEST_F(OperatorMenus, StepsWrapAfterTheLeaveRowAndLeaveResetsTheCursor) {
    for (const Menu& m : {kSubmenu, kHookMenu}) {
        SCOPED_TRACE(m.name);
        reset(m);
        std::vector<u32> cursors;
        for (u32 n = 0; n < m.rows; ++n) {
            EXPECT_EQ(frame(m, 1), 1u);
            cursors.push_back(mem.get32(m.cursor));
        }
        std::vector<u32> expected;
        for (u32 n = 1; n <= m.rows; ++n) expected.push_back(n % m.rows);
        EXPECT_EQ(cursors, expected);
        mem.put32(m.cursor, m.rows - 1);
        EXPECT_EQ(frame(m, 2), 0u);
        EXPECT_EQ(mem.get32(m.cursor), 0u);
        EXPECT_EQ(mem.get32(m.running), 0u);
        // The marker is drawn at the menu's column on the cursor row.
        frame(m, 0);
        EXPECT_EQ(drawing().back(), "strip " + std::to_string(8 * m.column) + ",48 " +
                                        std::to_string(8 * m.column + 8) + ",52 " +
                                        std::to_string(8 * m.column) + ",56");
    }
}

TEST_F(OperatorMenus, SelectOpensOnlyAvailableRows) {
    struct Case {
        const char* name;
        const Menu* menu;
        u32 row;
        u32 handler_word;  // 1 keeps the row's handler
        u32 enable;
        u32 hook_a;
        u32 running;
    };
    const Case cases[] = {
        {"submenu row 0", &kSubmenu, 0, 1, 0, 0, 1},
        {"submenu row without handler", &kSubmenu, 3, 0, 0, 0, 0},
        {"submenu row 2 without menu_hook_a", &kSubmenu, 2, 1, 0, 0, 0},
        {"submenu row 2 with menu_hook_a", &kSubmenu, 2, 1, 0, 0x8c05b820, 1},
        {"submenu row 2 with the hook, no handler", &kSubmenu, 2, 0, 0, 0x8c05b820, 0},
        {"hook menu enabled entry", &kHookMenu, 1, 1, 1, 0, 1},
        {"hook menu entry enabled with 2", &kHookMenu, 2, 1, 2, 0, 0},
        {"hook menu disabled entry", &kHookMenu, 3, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Menu& m = *c.menu;
        reset(m);
        if (!c.handler_word) mem.put32(m.handlers + 4 * c.row, 0);
        if (m.enable) mem.put32(m.enable + 4 * c.row, c.enable);
        mem.put32(bm::menu_block::kHookA, c.hook_a);
        mem.put32(m.cursor, c.row);
        EXPECT_EQ(frame(m, 2), 1u);
        EXPECT_EQ(mem.get32(m.running), c.running);
        EXPECT_EQ(mem.get32(m.cursor), c.row);
        EXPECT_TRUE(handler_rows().empty());
    }
}

TEST_F(OperatorMenus, AHandlerReturningZeroRunsOneFrame) {
    for (const Menu& m : {kSubmenu, kHookMenu}) {
        SCOPED_TRACE(m.name);
        reset(m);
        mem.put32(bm::menu_block::kHookA, 1);
        mem.put32(m.cursor, 1);
        frame(m, 2);
        handler(kHandler + 16, 0);
        EXPECT_EQ(frame(m, 2), 1u);
        EXPECT_EQ(handler_rows(), (std::vector<u32>{1}));
        EXPECT_TRUE(drawing().empty());
        EXPECT_EQ(mem.get32(m.running), 0u);
        frame(m, 0);
        EXPECT_TRUE(handler_rows().empty());
        EXPECT_FALSE(drawing().empty());
        EXPECT_EQ(mem.get32(m.cursor), 1u);
    }
}

TEST_F(OperatorMenus, SubmenuPage) {
    reset(kSubmenu);
    for (const bm::TextList& l : {bm::kFrameLists[0], bm::kFrameLists[1], sm::kPage})
        text_list(l.items, l.count_word, 1);
    frame(kSubmenu, 0);
    const auto formatted = stubs.calls_to(draw::kFormatted);
    ASSERT_EQ(formatted.size(), 1u);
    EXPECT_EQ(formatted[0].r[0], 7u << 16 | 23);
    EXPECT_EQ(formatted[0].stack[0], 0x8c10f000u);
    std::vector<u32> texts;
    for (const StubCall& c : stubs.calls_to(draw::kText)) texts.push_back(c.r[1]);
    EXPECT_EQ(texts, (std::vector<u32>{mem.get32(bm::kFrameLists[0].items + 12),
                                       mem.get32(bm::kFrameLists[1].items + 12),
                                       mem.get32(sm::kPage.items + 12)}));
}

TEST_F(OperatorMenus, HookMenuDrawsEachEntryInItsForm) {
    reset(kHookMenu);
    mem.put_words(hm::kEnable, {1, 0, 2, 1});
    text_list(bm::kFrameLists[0].items, bm::kFrameLists[0].count_word, 0);
    text_list(bm::kFrameLists[1].items, bm::kFrameLists[1].count_word, 0);
    frame(kHookMenu, 0);
    std::vector<u32> texts;
    for (const StubCall& c : stubs.calls_to(draw::kText)) texts.push_back(c.r[1]);
    auto s = [&](u32 item) { return mem.get32(item + 12); };
    EXPECT_EQ(texts, (std::vector<u32>{s(hm::kTitle), s(hm::kEnabledTexts), s(hm::kDisabledTexts + 16),
                                       s(hm::kDisabledTexts + 32), s(hm::kEnabledTexts + 48),
                                       s(hm::kLeaveText)}));
}

}  // namespace
}  // namespace orvex::gen::test
