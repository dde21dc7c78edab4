// Check boxes: initialisation, mark kinds, the mark's colour and placement, clicks that toggle
// or mark a radio button (clearing its group), and the state setter's radio exclusion.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_check_box.h"
#include "tests/gen/debug_ui_widgets/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kParent = 0x8c6f1000;
constexpr u32 kSheet = 0x8c6f2000;
constexpr u32 kFrame = 0x8c6f3000;
constexpr u32 kMessage = 0x8c6f4000;
constexpr u32 kPointerRecord = 0x8c6f5000;

class DebugUiCheckBox : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        mem.put_string(ui::kCheckBoxName, "CheckBox");
        for (u32 i = 0; i < 4; ++i) mem.put_words(ui::kCheckMarkTable + 8 * i, {100 + i, 200 + i});
        mem.put32(kRoot + ui::kIconSheet, kSheet);
        mem.put32(kParent + ui::kKind, ui::kKindWindow);
        mem.put32(kParent + ui::kChildren, 0);
        // The parent gets a real child list so the boxes attach to it.
        mem.put_words(kParent + 0x800 + ui::kCapacity, {16, kParent + 0x900, 0});
        mem.put32(kParent + ui::kChildren, kParent + 0x800);
    }
    u32 box(u32 parent = kParent) {
        const u32 block = next_block;
        next_block += 256;
        for (u32 i = 0; i < 256; i += 4) mem.put32(block + i, 0xdddddddd);
        EXPECT_EQ(call(fn_8c018e08, block, parent), block);
        mem.put32(block + ui::kFrame, kFrame);
        return block;
    }
    void message(sh4::GuestFn fn, u32 b, u32 buttons) {
        mem.put_words(kMessage, {b, 0, buttons, kPointerRecord});
        EXPECT_EQ(call(fn, b, kMessage), 0u);
    }
    void click(u32 b) {
        message(fn_8c018fd0, b, 4);
        message(fn_8c019014, b, 4);
    }
};

TEST_F(DebugUiCheckBox, InitialisationDefaults) {
    const u32 b = box();
    EXPECT_EQ(mem.get32(b + ui::kKind), ui::kKindCheckBox);
    EXPECT_EQ(mem.get_string(b + ui::kName), "CheckBox");
    EXPECT_EQ(mem.get32(b + ui::kClassTable), ui::kCheckBoxClass);
    const std::pair<u32, u32> fields[] = {
        {ui::kArmed, 0}, {ui::kBoxIconSheet, kSheet}, {ui::kRadioGroup, 0xffffffff},
        {ui::kBevelInverted, 1}, {ui::kNaturalSize, 0}, {ui::kMarkKind, 0},
        {ui::kMarkSource, 100}, {ui::kMarkSource + 4, 200}, {ui::kMarkSource + 8, 8},
        {ui::kMarkSource + 12, 8}, {ui::kCheckState, 0xdddddddd}, {ui::kParent, kParent}};
    for (auto [offset, value] : fields) EXPECT_EQ(mem.get32(b + offset), value) << offset;
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(b + ui::kFillColours + 4 * i), 0xc0000900 + i);
}

TEST_F(DebugUiCheckBox, MarkKindsPickTableEntries) {
    const u32 b = box();
    const std::pair<u32, u32> cases[] = {{2, 2}, {1, 1}, {3, 3}, {7, 0}, {0xffffffff, 0}, {0, 0}};
    for (auto [kind, entry] : cases) {
        SCOPED_TRACE(kind);
        call(fn_8c018e58, b, kind);
        EXPECT_EQ(mem.get32(b + ui::kMarkKind), kind);
        EXPECT_EQ(mem.get32(b + ui::kMarkSource), 100 + entry);
        EXPECT_EQ(mem.get32(b + ui::kMarkSource + 4), 200 + entry);
    }
}

TEST_F(DebugUiCheckBox, DrawPlacesTheMarkInItsColour) {
    stubs.stub(0x8c017544);
    struct Drawn {
        std::vector<u32> dest;
        u32 colour, source, sheet;
    };
    std::vector<Drawn> drawn;
    StubResult mark;
    mark.action = [&drawn](sh4::Ctx& c, Memory& m) {
        drawn.push_back({{m.read32(c.r[5]), m.read32(c.r[5] + 4), m.read32(c.r[5] + 8), m.read32(c.r[5] + 12)},
                         m.read32(m.read32(c.r[15])), c.r[6], c.r[7]});
    };
    stubs.stub(0x8c0176a2, mark);
    struct Case {
        const char* what;
        u32 state, enabled, natural;
        float sx, sy;
        s32 w, h;
        std::vector<u32> dest;  // empty: no mark
        u32 colour;
    };
    const Case cases[] = {
        {"unchecked", 0, 1, 0, 2, 1, 20, 12, {}, 0},
        {"margin", 1, 1, 0, 2, 1, 20, 12, {2, 2, 16, 8}, 0xc0000200},
        {"disabled grey", 1, 0, 0, 2, 1, 20, 12, {2, 2, 16, 8}, 0xfe808080},
        {"enabled 2 grey", 1, 2, 0, 2, 1, 20, 12, {2, 2, 16, 8}, 0xfe808080},
        {"natural, scales 2 and 1", 1, 1, 1, 2, 1, 20, 12, {2, 2, 16, 8}, 0xc0000200},
        {"natural, scales 1", 1, 1, 5, 1, 1, 20, 12, {6, 2, 8, 8}, 0xc0000200},
        {"natural, narrower than the mark", 1, 1, 1, 2, 1, 10, 12, {u32(-3), 2, 16, 8}, 0xc0000200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 b = box();
        set_rect(b, 300, 100, c.w, c.h);
        mem.put32(b + ui::kCheckState, c.state);
        mem.put32(b + ui::kEnabled, c.enabled);
        mem.put32(b + ui::kNaturalSize, c.natural);
        mem.put_float(kRoot + ui::kTextScaleX, c.sx);
        mem.put_float(kRoot + ui::kTextScaleY, c.sy);
        drawn.clear();
        stubs.calls.clear();
        call(fn_8c018f0e, b, kMessage);
        EXPECT_EQ(stubs.calls_to(0x8c017544).size(), 1u);
        if (c.dest.empty()) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].dest, c.dest);
        EXPECT_EQ(drawn[0].colour, c.colour);
        EXPECT_EQ(drawn[0].source, b + ui::kMarkSource);
        EXPECT_EQ(drawn[0].sheet, kSheet);
    }
}

TEST_F(DebugUiCheckBox, ClicksToggleOrMarkTheRadioGroup) {
    const u32 a = box(), b = box(), c = box(), other = box();
    for (u32 x : {a, b, c}) call(fn_8c018ef6, x, 0);
    call(fn_8c018ef6, other, 1);
    for (u32 x : {a, b, c, other}) mem.put32(x + ui::kCheckState, 1);
    click(b);
    EXPECT_EQ(mem.get32(a + ui::kCheckState), 0u);
    EXPECT_EQ(mem.get32(b + ui::kCheckState), 1u);
    EXPECT_EQ(mem.get32(c + ui::kCheckState), 0u);
    EXPECT_EQ(mem.get32(other + ui::kCheckState), 1u);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0], (Sent{kFrame, ui::kMsgNotify, ui::kNotifyClick, b}));
    // Marked again: stays marked and notifies again.
    click(b);
    EXPECT_EQ(mem.get32(b + ui::kCheckState), 1u);
    EXPECT_EQ(sends.size(), 2u);
    // A plain box toggles on every click.
    const u32 plain = box();
    mem.put32(plain + ui::kCheckState, 0);
    sends.clear();
    for (u32 expected : {1u, 0u, 1u}) {
        click(plain);
        EXPECT_EQ(mem.get32(plain + ui::kCheckState), expected);
    }
    EXPECT_EQ(sends.size(), 3u);
    EXPECT_EQ(mem.get32(a + ui::kCheckState), 0u);  // group -1 clears nothing
}

TEST_F(DebugUiCheckBox, LeavingTheBoxCancelsTheClick) {
    const u32 b = box();
    set_rect(b, 100, 100, 20, 12);
    mem.put32(b + ui::kCheckState, 0);
    struct Case {
        const char* what;
        std::vector<std::pair<s32, s32>> moves;
        u32 state;
        size_t sends;
    };
    const Case cases[] = {
        {"out", {{50, 50}}, 0, 0},
        {"out and back", {{50, 50}, {105, 105}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(b + ui::kCheckState, 0);
        sends.clear();
        message(fn_8c018fd0, b, 4);
        for (auto [x, y] : c.moves) {
            mem.put_words(kPointerRecord + ui::kPointerX, {u32(x), u32(y)});
            message(fn_8c01906e, b, 4);
        }
        message(fn_8c019014, b, 4);
        EXPECT_EQ(mem.get32(b + ui::kCheckState), c.state);
        EXPECT_EQ(sends.size(), c.sends);
    }
}

TEST_F(DebugUiCheckBox, SettingTheStateRunsTheExclusion) {
    const u32 a = box(), b = box();
    for (u32 x : {a, b}) {
        call(fn_8c018ef6, x, 3);
        mem.put32(x + ui::kCheckState, 1);
    }
    call(fn_8c018ede, b, 0);
    EXPECT_EQ(mem.get32(a + ui::kCheckState), 1u);
    EXPECT_EQ(call(fn_8c018ef0, b), 0u);
    call(fn_8c018ede, b, 1);
    EXPECT_EQ(mem.get32(a + ui::kCheckState), 0u);
    EXPECT_EQ(call(fn_8c018ef0, b), 1u);
    EXPECT_EQ(call(fn_8c018efc, b), 3u);
    EXPECT_TRUE(sends.empty());
    // No parent: nothing to clear.
    const u32 lone = box(0);
    call(fn_8c018ef6, lone, 3);
    call(fn_8c018ede, lone, 1);
    EXPECT_EQ(mem.get32(lone + ui::kCheckState), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
