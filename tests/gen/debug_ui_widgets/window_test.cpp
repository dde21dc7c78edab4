// The window class: initialisation with its colour sets, the header-only pair, destruction,
// the draw operation's box and bevel choice, and the click states of press, pointer and
// release.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_window.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kColourSetLookup = 0x8c01b52a;
constexpr u32 kWindow = 0x8c680000;
constexpr u32 kFrame = 0x8c650000;
constexpr u32 kMessage = 0x8c660000;
constexpr u32 kPointerRecord = 0x8c690000;

class DebugUiWindow : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        bump_allocations();
        image_texts();
        mem.put_string(ui::kWindowName, "Window");
        StubResult sets;
        sets.action = [](sh4::Ctx& c, Memory&) {
            const u32 table[3] = {ui::kColourSet0, ui::kColourSet1, ui::kColourSet2};
            c.r[0] = c.r[4] < 3 ? table[c.r[4]] : c.r[4];
        };
        stubs.stub(kColourSetLookup, sets);
        for (u32 i = 0; i < 4; ++i) {
            mem.put32(ui::kColourSet0 + 4 * i, 0xa0000000 + i);
            mem.put32(ui::kColourSet1 + 4 * i, 0xb0000000 + i);
            mem.put32(ui::kColourSet2 + 4 * i, 0xc0000000 + i);
        }
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory& m) {
            clicks.push_back({c.r[4], c.r[5], c.r[6], m.read32(c.r[7]), c.r[7]});
        };
        stubs.stub(kSend, send);
    }
    // A plain window under no parent, its block filled with a marker first.
    void make() {
        for (u32 i = 0; i < ui::kWindowBytes; i += 4) mem.put32(kWindow + i, 0xdddddddd);
        EXPECT_EQ(call(fn_8c0174be, kWindow, 0), kWindow);
        mem.put32(kWindow + ui::kFrame, kFrame);
    }
    void message(sh4::GuestFn fn, u32 buttons) {
        mem.put_words(kMessage, {kWindow, 0, buttons, kPointerRecord});
        call(fn, kWindow, kMessage);
        EXPECT_EQ(ctx.r[0], 0u);
    }
    void pointer_at(s32 x, s32 y) {
        mem.put32(kPointerRecord + ui::kPointerX, u32(x));
        mem.put32(kPointerRecord + ui::kPointerY, u32(y));
    }
    struct Click {
        u32 target, code, what, window, record;
    };
    std::vector<Click> clicks;
};

TEST_F(DebugUiWindow, InitialisationWritesHeaderBorderAndColours) {
    mem.clear_logs();
    make();
    EXPECT_EQ(mem.get32(kWindow + ui::kKind), ui::kKindWindow);
    EXPECT_EQ(mem.get_string(kWindow + ui::kName), "Window");
    EXPECT_EQ(mem.get32(kWindow + ui::kClassTable), ui::kWindowClass);
    EXPECT_EQ(mem.get32(kWindow + ui::kBorder), 1u);
    EXPECT_EQ(mem.get32(kWindow + ui::kBevelInverted), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(kWindow + ui::kFillColours + 4 * i), 0xa0000000 + i);
    EXPECT_EQ(mem.get32(kWindow + ui::kBevelColours), 0xb0000000u);
    EXPECT_EQ(mem.get32(kWindow + ui::kBevelColours + 4), 0xb0000001u);
    EXPECT_EQ(mem.get32(kWindow + ui::kForegroundColour), 0xc0000000u);
    EXPECT_EQ(mem.get32(kWindow + ui::kWindowWord160), 0xb0000003u);
    // armed and the text position are not written.
    EXPECT_EQ(mem.get32(kWindow + ui::kArmed), 0xddddddddu);
    EXPECT_EQ(mem.get32(kWindow + ui::kTextOriginX), 0xddddddddu);
    // The sets are asked for in the order 0, 1, 2.
    const auto calls = stubs.calls_to(kColourSetLookup);
    ASSERT_EQ(calls.size(), 3u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(calls[i].r[0], i);
    // Fill and bevel words interleave, then the foreground replaces the bevel set's third.
    std::vector<u32> colour_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kWindow + ui::kFillColours && s.address < kWindow + 164)
            colour_stores.push_back(s.address - kWindow);
    const std::vector<u32> order = {132, 148, 136, 152, 140, 156, 144, 160, 156};
    EXPECT_EQ(colour_stores, order);
}

TEST_F(DebugUiWindow, HeaderOnlyPairWritesTheHeaderAndClassWord) {
    for (u32 i = 0; i < ui::kWindowBytes; i += 4) mem.put32(kWindow + i, 0xdddddddd);
    EXPECT_EQ(call(fn_8c01743e, kWindow), kWindow);
    EXPECT_EQ(mem.get32(kWindow + ui::kKind), ui::kKindPlain);
    EXPECT_EQ(mem.get_string(kWindow + ui::kName), "Object");
    EXPECT_EQ(mem.get32(kWindow + ui::kClassTable), ui::kWindowClass);
    for (u32 i = ui::kRect; i < ui::kWindowBytes; i += 4) EXPECT_EQ(mem.get32(kWindow + i), 0xddddddddu);
}

TEST_F(DebugUiWindow, DestroyFreesOnlyWithFlags) {
    for (u32 flags : {0u, 1u, 0x100u}) {
        SCOPED_TRACE(flags);
        make();
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c0174da, kWindow, flags), kWindow);
        EXPECT_EQ(mem.get32(kWindow + ui::kKind), ui::kKindDestroyed);
        // The child list goes in any case; the window's own block last, with nonzero flags.
        const auto freed = stubs.calls_to(dh::kRelease);
        ASSERT_FALSE(freed.empty());
        EXPECT_EQ(freed.back().r[0] == kWindow, flags != 0);
        EXPECT_EQ(mem.get32(kWindow + ui::kChildren), 0u);
    }
    make();
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c0174fc, kWindow), kWindow);
    EXPECT_NE(stubs.calls_to(dh::kRelease).back().r[0], kWindow);
}

TEST_F(DebugUiWindow, OnMessageIsTheBaseHandler) {
    make();
    mem.put32(kWindow + ui::kVisible, 0);
    mem.put32(kWindow + ui::kFrame, 0);
    mem.put_words(kMessage, {kWindow, ui::kMsgShow, 0, 0});
    // The window's class table is not laid out: show's operation is stubbed through it.
    mem.put32(ui::kWindowClass + 8 * ui::kSlotOnShow, 0x8c6f0000);
    mem.put32(ui::kWindowClass + 8 * ui::kSlotOnShow + 4, 0);
    stubs.stub(0x8c6f0000, returns(9));
    EXPECT_EQ(call(fn_8c01750e, kWindow, kMessage), 0u);
    EXPECT_EQ(mem.get32(kWindow + ui::kVisible), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c6f0000).size(), 1u);
}

TEST_F(DebugUiWindow, DrawFillsThenBevelsTheWholeWindow) {
    make();
    mem.put_words(kWindow + ui::kRect, {200, 100, 30, 12});
    struct Drawn {
        u32 target, object, colours;
        std::vector<u32> box;
    };
    std::vector<Drawn> drawn;
    for (u32 target : {0x8c017b0cu, 0x8c017cf8u, 0x8c017df2u}) {
        StubResult s;
        s.action = [&drawn, target](sh4::Ctx& c, Memory& m) {
            drawn.push_back({target, c.r[4], c.r[6],
                             {m.read32(c.r[5]), m.read32(c.r[5] + 4), m.read32(c.r[5] + 8), m.read32(c.r[5] + 12)}});
        };
        stubs.stub(target, s);
    }
    struct Case {
        const char* what;
        u32 inverted, bevel;
    };
    const Case cases[] = {{"normal", 0, 0x8c017cf8}, {"inverted 1", 1, 0x8c017df2}, {"inverted 5", 5, 0x8c017df2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawn.clear();
        mem.put32(kWindow + ui::kBevelInverted, c.inverted);
        mem.put_words(kMessage, {kWindow, ui::kMsgDraw, 0, 0});
        EXPECT_EQ(call(fn_8c017544, kWindow, kMessage), 0u);
        ASSERT_EQ(drawn.size(), 2u);
        const std::vector<u32> box = {0, 0, 30, 12};
        EXPECT_EQ(drawn[0].target, 0x8c017b0cu);
        EXPECT_EQ(drawn[0].colours, kWindow + ui::kFillColours);
        EXPECT_EQ(drawn[0].box, box);
        EXPECT_EQ(drawn[1].target, c.bevel);
        EXPECT_EQ(drawn[1].colours, kWindow + ui::kBevelColours);
        EXPECT_EQ(drawn[1].box, box);
    }
}

TEST_F(DebugUiWindow, ClickStates) {
    enum Step { press, move, release };
    struct Action {
        Step step;
        u32 buttons;
        s32 x, y;  // pointer position for a move
    };
    struct Case {
        const char* what;
        u32 armed_before;
        std::vector<Action> actions;
        u32 armed_after;
        int clicks;
    };
    // The window's rect is {100, 50, 40, 20}.
    const Case cases[] = {
        {"press, release", 0, {{press, 4, 0, 0}, {release, 4, 0, 0}}, 0, 1},
        {"press bit 0x2 only", 0, {{press, 2, 0, 0}, {release, 4, 0, 0}}, 0, 0},
        {"out and back in", 0, {{press, 4}, {move, 4, 10, 10}, {move, 4, 110, 55}, {release, 4}}, 0, 1},
        {"out, release", 0, {{press, 4}, {move, 4, 10, 10}, {release, 4}}, 0, 0},
        {"move without the button", 0, {{press, 4}, {move, 2, 10, 10}, {release, 4}}, 0, 1},
        {"release without the button", 0, {{press, 4}, {release, 2}}, 1, 0},
        {"release with armed 2", 2, {{release, 4}}, 2, 0},
        {"move inside arms", 0, {{move, 4, 139, 69}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        set_rect(kWindow, 100, 50, 40, 20);
        mem.put32(kWindow + ui::kArmed, c.armed_before);
        clicks.clear();
        for (const Action& a : c.actions) {
            pointer_at(a.x, a.y);
            message(a.step == press ? fn_8c017592 : a.step == move ? fn_8c0175d8 : fn_8c0175a2, a.buttons);
        }
        EXPECT_EQ(mem.get32(kWindow + ui::kArmed), c.armed_after);
        ASSERT_EQ(int(clicks.size()), c.clicks);
        if (c.clicks) {
            EXPECT_EQ(clicks[0].target, kFrame);
            EXPECT_EQ(clicks[0].code, ui::kMsgNotify);
            EXPECT_EQ(clicks[0].what, ui::kNotifyClick);
            EXPECT_EQ(clicks[0].window, kWindow);
            // A 32-byte notice below the pushed pr.
            EXPECT_EQ(clicks[0].record, kStackTop - 4 - ui::kNoticeBytes);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
