// Title-bar buttons: the window command by kind and show state, the release's conditions, the
// twenty empty operations, and construction and destruction through the image button's
// routines.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_title_button.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kButton = 0x8c6f6000;
constexpr u32 kWindow = 0x8c6f7000;
constexpr u32 kMessage = 0x8c6f8000;
constexpr u32 kImageButtonInit = 0x8c02d798, kImageButtonHeaderInit = 0x8c02d76e,
              kImageButtonBody = 0x8c02d7d4;

class DebugUiTitleButton : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory& m) {
            sent.push_back({c.r[4], c.r[5], c.r[6], m.read32(c.r[7])});
        };
        stubs.stub(kSend, send);
    }
    struct Sent {
        u32 target, code, command, button;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
};

TEST_F(DebugUiTitleButton, ReleaseSendsTheCommandOfItsKind) {
    struct Case {
        const char* what;
        u32 kind, show_state, buttons, armed, frame;
        u32 command;  // 0: nothing sent
        u32 armed_after;
    };
    const Case cases[] = {
        {"close", 0, 0, 4, 1, kWindow, 256, 0},
        {"maximize", 1, 0, 4, 1, kWindow, 258, 0},
        {"maximize when minimized", 1, 1, 4, 1, kWindow, 258, 0},
        {"restore from maximized", 1, 2, 4, 1, kWindow, 259, 0},
        {"minimize", 2, 0, 4, 1, kWindow, 257, 0},
        {"minimize when maximized", 2, 2, 4, 1, kWindow, 257, 0},
        {"restore from minimized", 2, 1, 4, 1, kWindow, 259, 0},
        {"restore", 3, 0, 4, 1, kWindow, 259, 0},
        {"kind 4", 4, 0, 4, 1, kWindow, 0, 0},
        {"without bit 0x4", 0, 0, 2, 1, kWindow, 0, 1},
        {"not armed", 0, 0, 4, 0, kWindow, 0, 0},
        {"armed 2", 0, 0, 4, 2, kWindow, 0, 2},
        {"no frame", 1, 2, 4, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kButton + ui::kButtonKind, c.kind);
        mem.put32(kButton + ui::kArmed, c.armed);
        mem.put32(kButton + ui::kFrame, c.frame);
        mem.put32(kWindow + ui::kShowState, c.show_state);
        mem.put_words(kMessage, {kButton, ui::kMsgCode4, c.buttons, 0});
        sent.clear();
        EXPECT_EQ(call(fn_8c019ce6, kButton, kMessage), 0u);
        EXPECT_EQ(mem.get32(kButton + ui::kArmed), c.armed_after);
        if (c.command == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], (Sent{kWindow, ui::kMsgCommand, c.command, kButton}));
    }
}

TEST_F(DebugUiTitleButton, EmptyOperationsReturnZeroAndWriteNothing) {
    const sh4::GuestFn ops[] = {fn_8c019c08, fn_8c019c0c, fn_8c019c10, fn_8c019c14, fn_8c019c18,
                                fn_8c019c1c, fn_8c019c20, fn_8c019c24, fn_8c019c28, fn_8c019c2c,
                                fn_8c019c30, fn_8c019c34, fn_8c019c38, fn_8c019c3c, fn_8c019c40,
                                fn_8c019c44, fn_8c019c48, fn_8c019c4c, fn_8c019c50, fn_8c019c54};
    for (sh4::GuestFn op : ops) {
        ctx.r[0] = 0x1234;
        ctx.r[4] = kButton;
        mem.clear_logs();
        EXPECT_EQ(run_cycles(op), 3u);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(DebugUiTitleButton, ConstructionAndDestructionGoThroughTheImageButton) {
    stubs.stub(kImageButtonInit, returns(kButton));
    stubs.stub(kImageButtonHeaderInit, returns(kButton));
    stubs.stub(kImageButtonBody);
    stubs.stub(dh::kRelease);
    EXPECT_EQ(call(fn_8c019c96, kButton, kWindow, 0x77, 0x88), kButton);
    EXPECT_EQ(mem.get32(kButton + ui::kClassTable), ui::kTitleButtonClass);
    const auto inits = stubs.calls_to(kImageButtonInit);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].r[0], kButton);
    EXPECT_EQ(inits[0].r[1], kWindow);
    EXPECT_EQ(inits[0].r[2], 0x77u);
    EXPECT_EQ(inits[0].r[3], 0x88u);
    mem.put32(kButton + ui::kClassTable, 0);
    EXPECT_EQ(call(fn_8c019c6c, kButton), kButton);
    EXPECT_EQ(mem.get32(kButton + ui::kClassTable), ui::kTitleButtonClass);
    EXPECT_EQ(stubs.calls_to(kImageButtonHeaderInit).size(), 1u);
    for (u32 flags : {0u, 1u}) {
        SCOPED_TRACE(flags);
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c019cb2, kButton, flags), kButton);
        EXPECT_EQ(stubs.calls_to(kImageButtonBody).size(), 1u);
        EXPECT_EQ(stubs.calls_to(dh::kRelease).size(), flags);
    }
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c019cd4, kButton), kButton);
    EXPECT_EQ(stubs.calls_to(kImageButtonBody).size(), 1u);
    // The frame window's plain construction.
    mem.put_string(ui::kPlainName, "Object");
    EXPECT_EQ(call(fn_8c019d9c, kWindow), kWindow);
    EXPECT_EQ(mem.get32(kWindow + ui::kClassTable), ui::kFrameWindowClass);
    EXPECT_EQ(mem.get32(kWindow + ui::kKind), ui::kKindPlain);
}

}  // namespace
}  // namespace orvex::gen::test
