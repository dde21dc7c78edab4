// Menu items: initialisation from a descriptor (text bounded to 255 characters, submenu), the
// command on release by enabled, armed and submenu, sub-items added and removed, and the draw
// with its highlight, colours, icon cell and submenu on hover.
#include <gtest/gtest.h>

#include "tests/gen/debug_ui_widgets/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMenu = 0x8c6e6000;
constexpr u32 kMessage = 0x8c6e7000;
constexpr u32 kPointerRecord = 0x8c6e8000;
constexpr u32 kFrame = 0x8c6e9000;

class DebugUiMenuItem : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        mem.put32(kMenu + ui::kChildren, 0);
        mem.put32(kMenu + ui::kKind, ui::kKindPopup);
    }
    u32 item(u32 descriptor) {
        const u32 block = next_block;
        next_block += 512;
        for (u32 i = 0; i < 512; i += 4) mem.put32(block + i, 0xdddddddd);
        EXPECT_EQ(call(fn_8c01978e, block, kMenu, descriptor), block);
        return block;
    }
    std::vector<std::vector<u32>> icons;  // source x, y, destination width, colour argument
};

TEST_F(DebugUiMenuItem, InitialisationFromADescriptor) {
    const u32 d = desc("Open", 42, 1, 9);
    mem.put32(d + ui::kDescVisible, 0);
    const u32 i = item(d);
    EXPECT_EQ(mem.get32(i + ui::kKind), ui::kKindMenuItem);
    EXPECT_EQ(mem.get_string(i + ui::kName), "MenuItem");
    EXPECT_EQ(mem.get32(i + ui::kClassTable), ui::kMenuItemClass);
    const std::pair<u32, u32> fields[] = {
        {ui::kArmed, 0}, {ui::kDock, 1}, {ui::kEnabled, 1}, {ui::kVisible, 0}, {ui::kIconIndex, 9},
        {ui::kWord92, 7}, {ui::kItemWord184, 9}, {ui::kCommandId, 42}, {ui::kSubmenu, 0}};
    for (auto [offset, value] : fields) EXPECT_EQ(mem.get32(i + offset), value) << offset;
    EXPECT_EQ(mem.get_string(i + ui::kItemText), "Open");
    EXPECT_EQ(mem.get32(i + ui::kParent), kMenu);
    // No descriptor: the window and the header only.
    const u32 bare = item(0);
    EXPECT_EQ(mem.get32(bare + ui::kKind), ui::kKindMenuItem);
    EXPECT_EQ(mem.get32(bare + ui::kArmed), 0xddddddddu);
    EXPECT_EQ(mem.get32(bare + ui::kSubmenu), 0xddddddddu);
    EXPECT_EQ(mem.get32(bare + ui::kBorder), 1u);
}

TEST_F(DebugUiMenuItem, TextIsBoundedTo255Characters) {
    struct Case {
        const char* what;
        u32 length;
        u32 kept;
    };
    const Case cases[] = {{"short", 5, 5}, {"255", 255, 255}, {"256", 256, 255}, {"400", 400, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 text = 0x8c6ea000;
        mem.put_string(text, std::string(c.length, 'x'));
        const u32 i = item(0);
        mem.put32(i + ui::kSubmenu, 0x5a5a5a5a);
        EXPECT_EQ(call(fn_8c01980e, i, text), i + ui::kItemText);
        EXPECT_EQ(mem.get_string(i + ui::kItemText), std::string(c.kept, 'x'));
        EXPECT_EQ(mem.get32(i + ui::kSubmenu), 0x5a5a5a5au);  // the word after the text is kept
    }
}

TEST_F(DebugUiMenuItem, ReleaseSendsTheCommand) {
    struct Case {
        const char* what;
        u32 buttons, armed, enabled, submenu;
        s32 command;
        int sends;
        u32 code, armed_after;
    };
    const Case cases[] = {
        {"command 100", 4, 1, 1, 0, 100, 1, ui::kMsgCommand, 0},
        {"4096 notifies", 4, 1, 1, 0, 4096, 1, ui::kMsgNotify, 0},
        {"negative command", 4, 1, 1, 0, -5, 1, ui::kMsgCommand, 0},
        {"disabled", 4, 1, 0, 0, 100, 0, 0, 1},
        {"enabled 2", 4, 1, 2, 0, 100, 0, 0, 1},
        {"with a submenu", 4, 1, 1, 0x8c6eb000, 100, 0, 0, 1},
        {"not armed", 4, 0, 1, 0, 100, 0, 0, 0},
        {"other button", 2, 1, 1, 0, 100, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 i = item(desc("Go", u32(c.command), c.enabled));
        mem.put32(i + ui::kFrame, kFrame);
        mem.put32(i + ui::kArmed, c.armed);
        mem.put32(i + ui::kSubmenu, c.submenu);
        mem.put32(kRoot + ui::kOpenPopup, 0);
        mem.put_words(kMessage, {i, ui::kMsgCode4, c.buttons, kPointerRecord});
        sends.clear();
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c019b48, i, kMessage), 0u);
        EXPECT_EQ(mem.get32(i + ui::kArmed), c.armed_after);
        ASSERT_EQ(int(sends.size()), c.sends);
        if (!c.sends) continue;
        EXPECT_EQ(sends[0], (Sent{kFrame, c.code, u32(c.command), i}));
        // The open popups were closed.
        EXPECT_EQ(mem.get32(kRoot + ui::kOpenPopup), 0u);
    }
}

TEST_F(DebugUiMenuItem, PressAndPointerFollowTheWindow) {
    const u32 i = item(desc("Go", 1));
    set_rect(i, 10, 20, 50, 12);
    struct Step {
        sh4::GuestFn fn;
        u32 buttons;
        s32 x, y;
        u32 armed;
    };
    const Step steps[] = {{fn_8c019b38, 4, 0, 0, 1}, {fn_8c019ba8, 4, 100, 100, 0},
                          {fn_8c019ba8, 4, 15, 25, 1}, {fn_8c019ba8, 2, 100, 100, 1}};
    mem.put32(i + ui::kArmed, 0);
    for (const Step& s : steps) {
        mem.put_words(kPointerRecord + ui::kPointerX, {u32(s.x), u32(s.y)});
        mem.put_words(kMessage, {i, 0, s.buttons, kPointerRecord});
        call(s.fn, i, kMessage);
        EXPECT_EQ(mem.get32(i + ui::kArmed), s.armed);
    }
}

TEST_F(DebugUiMenuItem, SubItemsComeAndGoWithTheirSubmenu) {
    const u32 i = item(desc("More", 1, 0));
    EXPECT_EQ(mem.get32(i + ui::kEnabled), 0u);
    const u32 a = call(fn_8c019832, i, desc("a", 11));
    const u32 sub = mem.get32(i + ui::kSubmenu);
    ASSERT_NE(sub, 0u);
    EXPECT_EQ(mem.get32(sub + ui::kParent), i);
    EXPECT_EQ(mem.get32(i + ui::kEnabled), 1u);
    const u32 b = call(fn_8c019832, i, desc("b", 12));
    EXPECT_EQ(children(sub), (std::vector<u32>{a, b}));
    call(fn_8c01988c, i, a);
    EXPECT_EQ(children(sub), (std::vector<u32>{b}));
    EXPECT_EQ(mem.get32(i + ui::kSubmenu), sub);
    call(fn_8c01988c, i, b);
    EXPECT_EQ(mem.get32(i + ui::kSubmenu), 0u);
    EXPECT_EQ(mem.get32(i + ui::kEnabled), 0u);
    EXPECT_EQ(mem.get32(sub + ui::kKind), ui::kKindDestroyed);
    // Removing from an item without submenu does nothing.
    stubs.calls.clear();
    call(fn_8c01988c, i, b);
    EXPECT_TRUE(stubs.calls_to(dh::kRelease).empty());
    // A submenu that cannot be allocated: enabled all the same, no sub-item.
    stubs.stub(dh::kAllocateEntry, returns(0));
    EXPECT_EQ(call(fn_8c019832, i, desc("c", 13)), 0u);
    EXPECT_EQ(mem.get32(i + ui::kEnabled), 1u);
    EXPECT_EQ(mem.get32(i + ui::kSubmenu), 0u);
}

TEST_F(DebugUiMenuItem, DrawHighlightsColoursAndOpensOnHover) {
    const u32 sheet = 0x8c6ec000, font = 0x8c6ed000, sub = 0x8c6ee000;
    mem.put_float(ui::kItemTextGap, 3.0f);
    mem.put_float(ui::kItemIconSize, 8.0f);
    mem.put_words(kMenu + ui::kItemTextColour, {0x11, 0x22, 0x33});
    stubs.stub(0x8c018a06, returns(sheet));
    stubs.stub(0x8c0189fa, returns(font));
    for (u32 a : {0x8c017b0cu, 0x8c016844u, 0x8c0181aau, 0x8c017fc8u, 0x8c0194d8u}) stubs.stub(a);
    StubResult icon;
    icon.action = [this](sh4::Ctx& c, Memory& m) {
        icons.push_back({m.read32(c.r[6]), m.read32(c.r[6] + 4), m.read32(c.r[5] + 8), m.read32(c.r[15])});
    };
    stubs.stub(0x8c0176a2, icon);
    struct Case {
        const char* what;
        s32 icon, px;
        u32 enabled;
        bool hover;
        u32 colour_at;          // offset in the menu of the chosen colour
        std::vector<u32> cell;  // icon cell x, y; empty: no icon
    };
    const Case cases[] = {
        {"icon 0 not hovered", 0, 500, 1, false, ui::kItemTextColour, {192, 224}},
        {"icon 9 hovered", 9, 15, 1, true, ui::kHighlightTextColour, {200, 232}},
        {"icon 15 disabled", 15, 500, 0, false, ui::kDisabledTextColour, {248, 232}},
        {"no icon, enabled 2 hovered", -1, 15, 2, true, ui::kDisabledTextColour, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 i = item(desc("Item", 1, c.enabled, c.icon));
        mem.put32(i + ui::kSubmenu, sub);
        set_rect(i, 10, 20, 50, 12);
        mem.put_words(kRoot + ui::kPointer, {kPointerRecord});
        StubResult point;
        point.action = [px = c.px](sh4::Ctx& ct, Memory& m) { m.write32(ct.r[5], u32(px)); m.write32(ct.r[5] + 4, 25); };
        stubs.stub(0x8c018a0a, point);
        stubs.calls.clear();
        icons.clear();
        EXPECT_EQ(call(fn_8c0198de, i, 0), 0u);
        const auto bars = stubs.calls_to(0x8c017b0c);
        ASSERT_EQ(bars.size(), c.hover ? 1u : 0u);
        if (c.hover) EXPECT_EQ(bars[0].r[2], kMenu + ui::kHighlightColours);
        const auto colours = stubs.calls_to(0x8c016844);
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_EQ(colours[0].r[0], font);
        EXPECT_EQ(colours[0].r[1], kMenu + c.colour_at);
        // Indent trunc(8 x 2 + 3) = 19, at line 0.
        const auto origins = stubs.calls_to(0x8c0181aa);
        ASSERT_EQ(origins.size(), 1u);
        EXPECT_EQ(origins[0].r[1], 19u);
        EXPECT_EQ(origins[0].r[2], 0u);
        EXPECT_EQ(stubs.calls_to(0x8c017fc8)[0].r[1], i + ui::kItemText);
        if (c.cell.empty()) {
            EXPECT_TRUE(icons.empty());
        } else {
            ASSERT_EQ(icons.size(), 1u);
            EXPECT_EQ(icons[0], (std::vector<u32>{c.cell[0], c.cell[1], 16, kMenu + c.colour_at}));
            EXPECT_EQ(stubs.calls_to(0x8c0176a2)[0].r[3], sheet);
        }
        const auto opens = stubs.calls_to(0x8c0194d8);
        ASSERT_EQ(opens.size(), c.hover ? 1u : 0u);
        if (c.hover) EXPECT_EQ(opens[0].r[2], sub);
    }
}

}  // namespace
}  // namespace orvex::gen::test
