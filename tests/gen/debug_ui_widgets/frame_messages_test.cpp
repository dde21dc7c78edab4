// Frame window behaviour: the draw pass of a minimized window, notifications through the
// notification table (an unknown body goes through the indirect transfer), the window
// commands, the drawing with its shadow and the press that starts a resize.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_frame_messages.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "tests/gen/debug_ui_widgets/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kUpdateList = 0x8c6f8800;
constexpr u32 kOps = 0x8c6c8000;  // stubbed class operations: slot n at kOps + 0x10 n
constexpr u32 kMessage = 0x8c6c7000;
constexpr u32 kRecord = 0x8c6c7100;

class DebugUiFrameMessages : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        mem.put_string(ui::kFrameWindowName, "FrameWindow");
        mem.put_words(kUpdateList + ui::kCapacity, {16, kUpdateList + 0x40, 0});
        mem.put32(kRoot + ui::kUpdateList, kUpdateList);
        for (u32 n = 0; n < 34; ++n) mem.put_words(ui::kFrameWindowClass + 8 * n, {kOps + 0x10 * n, 0});
        mem.record(ui::kFrameWindowClass).word(0, 0x8c019e42).word(8, 0x8c016d52).word(16, 0x8c016c02)
            .word(24, 0x8c016c5a).word(48, 0x8c01a284);
        for (u32 n = 0; n < 34; ++n) {
            if (n <= 3 || n == 6) continue;
            StubResult s;
            s.r0 = 0x99;
            s.action = [this, n](sh4::Ctx& c, Memory&) { ops.push_back({n, c.r[4], c.r[5], c.r[6]}); };
            stubs.stub(kOps + 0x10 * n, s);
        }
        mem.put_float(ui::kMinimizedWidth, 30.0f);
        mem.put_float(ui::kMinimizedHeight, 12.0f);
    }
    u32 window(u32 parent = kDesktop) {
        const u32 block = next_block;
        next_block += 512;
        EXPECT_EQ(call(fn_8c019e10, block, parent), block);
        return block;
    }
    struct Op {
        u32 slot, r4, r5, r6;
        bool operator==(const Op&) const = default;
    };
    std::vector<Op> ops;
};

TEST_F(DebugUiFrameMessages, DrawPassOfAMinimizedWindow) {
    const u32 w = window();
    const u32 kinds[4] = {0x101, 0x109, 0, 0x102};  // 0: an empty entry
    std::vector<u32> kids;
    const u32 list = mem.get32(w + ui::kChildren);
    for (u32 i = 0; i < 4; ++i) {
        const u32 c = kinds[i] ? 0x8c6c0000 + 0x400 * i : 0;
        if (c) {
            mem.put32(c + ui::kKind, kinds[i]);
            mem.put32(c + ui::kClassTable, 0x8c6c6000);
        }
        kids.push_back(c);
    }
    mem.put_words(0x8c6c6000 + 48, {kOps + 0x10 * 6 + 8, 0});
    std::vector<u32> received;
    StubResult child;
    child.action = [&received](sh4::Ctx& c, Memory&) { received.push_back(c.r[4]); };
    stubs.stub(kOps + 0x10 * 6 + 8, child);
    mem.put_words(mem.get32(list + ui::kItems), kids);
    mem.put32(list + ui::kCount, 4);
    struct Case {
        const char* what;
        u32 visible, show_state;
        std::vector<u32> received;
        bool drawn;
    };
    const Case cases[] = {
        {"invisible", 0, 0, {}, false},
        {"minimized", 1, 1, {kids[1], kids[3]}, true},
        {"normal", 1, 0, {kids[0], kids[1], kids[3]}, true},
        {"maximized", 1, 2, {kids[0], kids[1], kids[3]}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(w + ui::kVisible, c.visible);
        mem.put32(w + ui::kShowState, c.show_state);
        mem.put_words(kMessage, {w, ui::kMsgDraw, 0, 0});
        received.clear();
        ops.clear();
        sends.clear();
        EXPECT_EQ(call(fn_8c01a284, w, kMessage), 0u);
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(ops.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(ops[0], (Op{ui::kSlotOnDraw, w, kMessage, ops[0].r6}));
            ASSERT_EQ(sends.size(), 1u);
            EXPECT_EQ(sends[0], (Sent{w, ui::kMsgNotify, ui::kNotifyDrawn, w}));
        }
    }
}

TEST_F(DebugUiFrameMessages, NotifyCommandAndOtherCodes) {
    const u32 w = window();
    mem.put_words(kMessage, {w, ui::kMsgNotify, 0x1003, kRecord});
    EXPECT_EQ(call(fn_8c01a284, w, kMessage), 0u);
    mem.put_words(kMessage, {w, ui::kMsgCommand, 257, kRecord});
    EXPECT_EQ(call(fn_8c01a284, w, kMessage), 0u);
    EXPECT_EQ(ops, (std::vector<Op>{{ui::kSlotOnNotify, w, 0x1003, kRecord},
                                    {ui::kSlotOnCommand, w, 257, kRecord}}));
    // Show goes to the base handler through the window class's handler.
    mem.put32(w + ui::kVisible, 0);
    mem.put_words(kMessage, {w, ui::kMsgShow, 0, 0});
    ops.clear();
    EXPECT_EQ(call(fn_8c01a284, w, kMessage), 0u);
    EXPECT_EQ(mem.get32(w + ui::kVisible), 1u);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].slot, ui::kSlotOnShow);
}

TEST_F(DebugUiFrameMessages, NotificationsRunTheirTableBodies) {
    const u32 w = window();
    const u32 d[14] = {32, 50, 76, 102, 128, 154, 180, 184, 210, 236, 262, 288, 314, 388};
    const u32 slot[14] = {21, 23, 24, 25, 26, 22, 0, 27, 28, 31, 32, 29, 30, 33};
    // The table in reverse order: code 0x1000 + n runs body 13 - n.
    for (u32 n = 0; n < 14; ++n) mem.put16(ui::kNotifyTable + 2 * n, u16(d[13 - n]));
    for (u32 n = 0; n < 14; ++n) {
        SCOPED_TRACE(n);
        ops.clear();
        EXPECT_EQ(call(fn_8c01a3c8, w, 0x1000 + n, kRecord), 0u);
        if (slot[13 - n] == 0) {
            EXPECT_TRUE(ops.empty());
            continue;
        }
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0], (Op{slot[13 - n], w, kRecord, ops[0].r6}));
    }
    for (u32 code : {0x0fffu, 0x100eu, 0u}) {
        ops.clear();
        EXPECT_EQ(call(fn_8c01a3c8, w, code, kRecord), 0u);
        EXPECT_TRUE(ops.empty());
    }
    // A displacement to no body goes through the indirect transfer.
    mem.put16(ui::kNotifyTable, 0x400);
    stubs.stub(ui::kNotifyBodies + 0x400);
    call(fn_8c01a3c8, w, 0x1000, kRecord);
    EXPECT_EQ(stubs.calls_to(ui::kNotifyBodies + 0x400).size(), 1u);
}

TEST_F(DebugUiFrameMessages, WindowCommands) {
    const u32 w = window();
    set_rect(w, 100, 50, 200, 150);
    auto command = [&](u32 c, u32 argument = 0) {
        sends.clear();
        EXPECT_EQ(call(fn_8c01a596, w, c, argument), 0u);
    };
    // Minimize from normal: the old rect kept, 60 x 12 at the same place.
    command(257);
    EXPECT_EQ(rect(w), (std::vector<u32>{100, 50, 60, 12}));
    EXPECT_EQ(mem.get32(w + ui::kShowState), 1u);
    std::vector<u32> restore;
    for (u32 i = 0; i < 4; ++i) restore.push_back(mem.get32(w + ui::kRestoreRect + 4 * i));
    EXPECT_EQ(restore, (std::vector<u32>{100, 50, 200, 150}));
    command(257);  // already minimized
    EXPECT_EQ(rect(w), (std::vector<u32>{100, 50, 60, 12}));
    // Maximize from minimized keeps the normal rect; covers the desktop.
    command(258);
    EXPECT_EQ(rect(w), (std::vector<u32>{0, 0, 640, 480}));
    EXPECT_EQ(mem.get32(w + ui::kShowState), 2u);
    EXPECT_EQ(mem.get32(w + ui::kRestoreRect + 8), 200u);
    command(258);
    EXPECT_EQ(rect(w), (std::vector<u32>{0, 0, 640, 480}));
    command(259);
    EXPECT_EQ(rect(w), (std::vector<u32>{100, 50, 200, 150}));
    EXPECT_EQ(mem.get32(w + ui::kShowState), 0u);
    command(259);  // already normal
    EXPECT_EQ(rect(w), (std::vector<u32>{100, 50, 200, 150}));
    // Close hides; set active records the window and notifies it.
    command(256);
    EXPECT_EQ(sends, (std::vector<Sent>{{w, ui::kMsgHide, 0, 0}}));
    EXPECT_EQ(mem.get32(w + ui::kShowState), 0u);
    mem.put_words(kRecord, {0x1234, 0});
    mem.put32(w + ui::kActive, 1);
    command(260, kRecord);
    EXPECT_EQ(mem.get32(w + ui::kActive), 0u);
    EXPECT_EQ(mem.get32(kRecord), w);
    EXPECT_EQ(sends, (std::vector<Sent>{{w, ui::kMsgNotify, ui::kNotifyActive, w}}));
    command(261);
    EXPECT_TRUE(sends.empty());
}

TEST_F(DebugUiFrameMessages, DrawingAndResizePress) {
    const u32 w = window();
    set_rect(w, 100, 50, 200, 150);
    mem.put32(w + ui::kBevelInverted, 1);
    for (u32 a : {0x8c017eecu, 0x8c017b0cu, 0x8c017cf8u, 0x8c017df2u}) stubs.stub(a);
    struct Case {
        const char* what;
        u32 style, show_state, flags;
        int shadow;  // width, 0 none, -1 nothing drawn
    };
    const Case cases[] = {
        {"shadow bit only", 0x20, 0, 0, -1},
        {"minimized with shadow", 0x21, 1, 0, 3},
        {"normal with shadow", 0x21, 0, 0, 7},
        {"flat style", 0x21, 0, 0x80000000, 0},
        {"body only", 0x1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(w + ui::kStyle, c.style);
        mem.put32(w + ui::kShowState, c.show_state);
        mem.put32(ui::kConfigFlags, c.flags);
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c01a700, w, 0), 0u);
        const auto shadows = stubs.calls_to(0x8c017eec);
        EXPECT_EQ(shadows.size(), c.shadow > 0 ? 1u : 0u);
        if (c.shadow > 0) EXPECT_EQ(shadows[0].r[2], u32(c.shadow));
        EXPECT_EQ(stubs.calls_to(0x8c017b0c).size(), c.shadow >= 0 ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(0x8c017cf8).size(), c.shadow >= 0 ? 1u : 0u);
        EXPECT_TRUE(stubs.calls_to(0x8c017df2).empty());
        if (c.shadow >= 0) EXPECT_EQ(stubs.calls_to(0x8c017cf8)[0].r[2], w + ui::kBevelColours);
    }
    struct Press {
        u32 edges, buttons, resizing;
    };
    for (const Press& p : {Press{0, 4, 0}, Press{2, 2, 0}, Press{2, 4, 1}}) {
        mem.put32(w + ui::kResizeEdges, p.edges);
        mem.put32(w + ui::kResizing, 0);
        mem.put_words(kMessage, {w, ui::kMsgCode5, p.buttons, 0});
        EXPECT_EQ(call(fn_8c01a770, w, kMessage), 0u);
        EXPECT_EQ(mem.get32(w + ui::kResizing), p.resizing);
    }
}

}  // namespace
}  // namespace orvex::gen::test
