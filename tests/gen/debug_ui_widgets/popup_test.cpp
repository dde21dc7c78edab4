// Popup menus: built from descriptors and sized to their texts, destroyed with their items
// (closed first where open), opened at a point with flips, opened beside an item, closed with
// their chain, items appended and removed, and drawn with or without the shadow.
#include <gtest/gtest.h>

#include "tests/gen/debug_ui_widgets/menu_fixture.h"

namespace orvex::gen::test {
namespace {

class DebugUiPopup : public MenuTest {};

TEST_F(DebugUiPopup, BuiltFromDescriptorsAndSizedToItsTexts) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        bool list;
        std::vector<u32> rect;
    };
    // Item height trunc(10 x 1 + 2) = 12; width trunc(2 x (6 x longest + 8) + 4).
    const Case cases[] = {
        {"texts of 0, 1 and 5 characters", {"", "A", "Hello"}, true, {0, 0, 68, 38}},
        {"one character counts as none", {"A"}, true, {0, 0, 20, 14}},
        {"first entry null", {}, true, {0, 0, 20, 2}},
        {"no list", {}, false, {0xdddddddd, 0xdddddddd, 0xdddddddd, 0xdddddddd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u32> descs;
        for (u32 i = 0; i < c.texts.size(); ++i) descs.push_back(desc(c.texts[i], 100 + i));
        for (u32 i = 0; i < 256; i += 4) mem.put32(next_block + i, 0xdddddddd);
        const u32 p = popup(0, c.list ? list_of(descs) : 0);
        EXPECT_EQ(ctx.r[0], p);
        EXPECT_EQ(mem.get32(p + ui::kKind), ui::kKindPopup);
        EXPECT_EQ(mem.get32(p + ui::kClassTable), ui::kPopupClass);
        EXPECT_EQ(mem.get32(p + ui::kVisible), 0u);
        EXPECT_EQ(mem.get32(p + ui::kOrder), ui::kPopupOrder);
        EXPECT_EQ(mem.get32(p + ui::kPopupEnabled), 1u);
        EXPECT_EQ(mem.get32(p + ui::kOpenSubmenu), 0u);
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(p + ui::kHighlightColours + 4 * i), 0xc0000700 + i);
        EXPECT_EQ(mem.get32(p + ui::kItemTextColour), 0xc0000200u);
        EXPECT_EQ(mem.get32(p + ui::kHighlightTextColour), 0xc0000800u);
        EXPECT_EQ(mem.get32(p + ui::kDisabledTextColour), ui::kDisabledText);
        EXPECT_EQ(rect(p), c.rect);
        const std::vector<u32> items = children(p);
        ASSERT_EQ(items.size(), c.texts.size());
        for (u32 i = 0; i < items.size(); ++i) {
            EXPECT_EQ(mem.get32(items[i] + ui::kKind), ui::kKindMenuItem);
            EXPECT_EQ(mem.get32(items[i] + ui::kParent), p);
            EXPECT_EQ(mem.get32(items[i] + ui::kCommandId), 100 + i);
            // Stacked from the top of the client area (border 1), 12 high each.
            EXPECT_EQ(mem.get32(items[i] + ui::kRectY), 1 + 12 * i);
            EXPECT_EQ(mem.get32(items[i] + ui::kRectHeight), 12u);
        }
    }
}

TEST_F(DebugUiPopup, FailedItemAllocationSkipsThatItem) {
    const u32 l = list_of({desc("one", 1), desc("two", 2), desc("three", 3)});
    // The second item's block is refused.
    StubResult allocate;
    allocate.action = [this, items = 0](sh4::Ctx& c, Memory&) mutable {
        if (c.r[4] == ui::kMenuItemBytes && ++items == 2) {
            c.r[0] = 0;
            return;
        }
        c.r[0] = next_block;
        next_block += (c.r[4] + 31) & ~31u;
    };
    stubs.stub(dh::kAllocateEntry, allocate);
    const u32 p = popup(0, l);
    const std::vector<u32> items = children(p);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(mem.get32(items[0] + ui::kCommandId), 1u);
    EXPECT_EQ(mem.get32(items[1] + ui::kCommandId), 3u);
    EXPECT_EQ(rect(p)[3], 26u);  // two items
}

TEST_F(DebugUiPopup, DestroyClosesAnOpenPopupAndDeletesItsItems) {
    const u32 p = popup(0, list_of({desc("one", 1), desc("two", 2)}));
    const std::vector<u32> items = children(p);
    // A null entry among the items is skipped.
    const u32 list = mem.get32(p + ui::kChildren);
    mem.put_words(mem.get32(list + ui::kItems), {items[0], 0, items[1]});
    mem.put32(list + ui::kCount, 3);
    struct Case {
        const char* what;
        u32 visible, open_popup;
    };
    mem.put32(p + ui::kVisible, 1);
    mem.put32(kRoot + ui::kOpenPopup, p);
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c019316, p, 1), p);
    EXPECT_EQ(mem.get32(p + ui::kVisible), 0u);
    EXPECT_EQ(mem.get32(kRoot + ui::kOpenPopup), 0u);
    for (u32 item : items) EXPECT_EQ(mem.get32(item + ui::kKind), ui::kKindDestroyed);
    EXPECT_EQ(mem.get32(p + ui::kKind), ui::kKindDestroyed);
    std::vector<u32> freed;
    for (const StubCall& c : stubs.calls_to(dh::kRelease)) freed.push_back(c.r[0]);
    EXPECT_EQ(freed.back(), p);
    EXPECT_NE(std::find(freed.begin(), freed.end(), items[0]), freed.end());
    EXPECT_NE(std::find(freed.begin(), freed.end(), items[1]), freed.end());
}

TEST_F(DebugUiPopup, DestroyingAnOpenSubmenuClearsItsOpener) {
    const u32 sub_list = list_of({desc("deep", 5)});
    const u32 p = popup(0, list_of({desc("more", 1, 1, -1, sub_list)}));
    const u32 item = children(p)[0];
    const u32 sub = mem.get32(item + ui::kSubmenu);
    ASSERT_NE(sub, 0u);
    EXPECT_EQ(mem.get32(sub + ui::kParent), item);
    mem.put32(p + ui::kOpenSubmenu, sub);
    mem.put32(sub + ui::kVisible, 1);
    call(fn_8c0197da, item, 1);
    EXPECT_EQ(mem.get32(p + ui::kOpenSubmenu), 0u);
    EXPECT_EQ(mem.get32(sub + ui::kKind), ui::kKindDestroyed);
    EXPECT_EQ(mem.get32(item + ui::kSubmenu), 0u);
}

TEST_F(DebugUiPopup, OpenAtAPointFlipsToStayOnScreen) {
    struct Case {
        const char* what;
        s32 px, py;
        u32 parent;
        s32 x, y;
    };
    const u32 parent = 0x8c6e0000;
    mem.put32(parent + ui::kChildren, 0);
    set_rect(parent, 30, 40, 200, 200);
    const Case cases[] = {
        {"right edge", 600, 100, 0, 500, 100},
        {"right and bottom", 600, 460, 0, 500, 410},
        {"room", 10, 10, 0, 10, 10},
        {"exactly fitting", 540, 430, 0, 540, 430},
        {"with a parent", 600, 460, parent, 500, 410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 p = popup(0, 0);
        mem.put32(p + ui::kParent, c.parent);
        set_rect(p, 0, 0, 100, 50);
        mem.put32(p + ui::kVisible, 1);
        const u32 point = 0x8c6e1000;
        mem.put_words(point, {u32(c.px), u32(c.py)});
        stubs.calls.clear();
        call(fn_8c019410, p, point);
        EXPECT_EQ(rect(p), (std::vector<u32>{u32(c.x), u32(c.y), 100, 50}));
        // Closed first, then shown through the sender.
        const auto shows = stubs.calls_to(kSend);
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].r[0], p);
        EXPECT_EQ(shows[0].r[1], ui::kMsgShow);
        EXPECT_EQ(mem.get32(p + ui::kVisible), 0u);  // the sender is stubbed
    }
}

TEST_F(DebugUiPopup, OpenBesideAnItemAndCloseChains) {
    const u32 menu = popup(0, 0), old_sub = popup(0, 0), deeper = popup(0, 0), sub = popup(0, 0);
    set_rect(sub, 0, 0, 80, 30);
    const u32 item = 0x8c6e2000;
    struct Case {
        const char* what;
        s32 item_x;
        u32 x;
    };
    const Case cases[] = {{"no room on the right", 500, 420}, {"room", 100, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_rect(item, c.item_x, 200, 100, 12);
        mem.put32(menu + ui::kOpenSubmenu, old_sub);
        mem.put32(old_sub + ui::kOpenSubmenu, deeper);
        mem.put32(old_sub + ui::kVisible, 1);
        mem.put32(deeper + ui::kVisible, 1);
        call(fn_8c0194d8, menu, item, sub);
        EXPECT_EQ(mem.get32(menu + ui::kOpenSubmenu), sub);
        EXPECT_EQ(mem.get32(old_sub + ui::kVisible), 0u);
        EXPECT_EQ(mem.get32(deeper + ui::kVisible), 0u);
        EXPECT_EQ(mem.get32(old_sub + ui::kOpenSubmenu), 0u);
        EXPECT_EQ(rect(sub), (std::vector<u32>{c.x, 200, 80, 30}));
    }
    // An item without submenu only closes the open one.
    mem.put32(sub + ui::kVisible, 1);
    call(fn_8c0194d8, menu, item, 0);
    EXPECT_EQ(mem.get32(menu + ui::kOpenSubmenu), 0u);
    EXPECT_EQ(mem.get32(sub + ui::kVisible), 0u);
    // Closing the head of three.
    mem.put32(menu + ui::kOpenSubmenu, old_sub);
    mem.put32(old_sub + ui::kOpenSubmenu, deeper);
    for (u32 p : {menu, old_sub, deeper}) mem.put32(p + ui::kVisible, 1);
    call(fn_8c019594, menu);
    for (u32 p : {menu, old_sub, deeper}) {
        EXPECT_EQ(mem.get32(p + ui::kVisible), 0u);
        EXPECT_EQ(mem.get32(p + ui::kOpenSubmenu), 0u);
    }
}

TEST_F(DebugUiPopup, AppendAndRemoveItems) {
    const u32 p = popup(0, list_of({desc("a", 1), desc("b", 2), desc("c", 3)}));
    set_rect(p, 50, 60, 68, 38);
    const u32 item = call(fn_8c0195ba, p, desc("four", 4));
    EXPECT_EQ(children(p).size(), 4u);
    EXPECT_EQ(children(p).back(), item);
    EXPECT_EQ(rect(p), (std::vector<u32>{0, 0, 2 * 26 + 4, 4 * 12 + 2}));
    // A failed allocation: no item, the popup still sized and put back at (0, 0).
    set_rect(p, 5, 5, 1, 1);
    stubs.stub(dh::kAllocateEntry, returns(0));
    EXPECT_EQ(call(fn_8c0195ba, p, desc("five", 5)), 0u);
    EXPECT_EQ(children(p).size(), 4u);
    EXPECT_EQ(rect(p), (std::vector<u32>{0, 0, 2 * 26 + 4, 4 * 12 + 2}));
    // Remove one in the list, one outside it, and 0.
    const u32 first = children(p)[0];
    call(fn_8c019642, p, first);
    EXPECT_EQ(children(p).size(), 3u);
    EXPECT_EQ(mem.get32(first + ui::kKind), ui::kKindDestroyed);
    const u32 stray = 0x8c6e3000;
    mem.put_words(stray + ui::kClassTable, {0x8c6e4000});
    mem.put_words(0x8c6e4000, {0x8c6f0000, 0});
    stubs.stub(0x8c6f0000);
    call(fn_8c019642, p, stray);
    EXPECT_EQ(children(p).size(), 3u);
    ASSERT_EQ(stubs.calls_to(0x8c6f0000).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c6f0000)[0].r[1], 1u);
    call(fn_8c019642, p, 0);
    EXPECT_EQ(children(p).size(), 3u);
}

TEST_F(DebugUiPopup, DrawShadowUnlessFlat) {
    const u32 p = popup(0, 0);
    stubs.stub(0x8c017eec);
    stubs.stub(0x8c017544);
    for (u32 flags : {0x7u, 0x80000007u}) {
        SCOPED_TRACE(flags);
        mem.put32(ui::kConfigFlags, flags);
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c019678, p, 0x8c6e5000), 0u);
        const auto shadows = stubs.calls_to(0x8c017eec);
        ASSERT_EQ(shadows.size(), flags == 7 ? 1u : 0u);
        if (!shadows.empty()) {
            EXPECT_EQ(shadows[0].r[1], p + ui::kRect);
            EXPECT_EQ(shadows[0].r[2], 5u);
        }
        const auto windows = stubs.calls_to(0x8c017544);
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].r[1], 0x8c6e5000u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
