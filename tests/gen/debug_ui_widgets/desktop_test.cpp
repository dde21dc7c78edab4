// A desktop on synthetic class tables with a frame window of style 0xf33, a context menu with a
// submenu and a check box. Messages go through a queue that the test drains after each
// delivery, in the order they were sent (the sender itself lies elsewhere). A click is code 4
// with the pressed button, then code 5 with the released one, so each class's press routine
// sits in slot 10 and its release routine in slot 11. Every delivery keeps r8 to r15 and pr.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "gen/tavun_part_00/debug_ui_check_box.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "tests/gen/debug_ui_widgets/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kZeroOp = 0x8c0169b0;
constexpr u32 kPointerObject = 0x8c6a0000;
constexpr u32 kFont = 0x8c6a1000;
constexpr u32 kRecords = 0x8c6a4000;  // message records of the deliveries
constexpr u32 kUpdateList = 0x8c6a3000;

class DebugUiDesktop : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        plain_only("deliveries run guest code between runs from a host-side queue");
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) entries[row.entry.address] = row.entry.entry;
        mem.put_string(ui::kFrameWindowName, "FrameWindow");
        mem.put_string(ui::kCheckBoxName, "CheckBox");
        mem.put_float(ui::kTitleBarSize, 10.0f);
        mem.put_float(ui::kItemTextGap, 2.0f);
        mem.put_float(ui::kItemIconSize, 8.0f);
        mem.put_float(ui::kMinimizedWidth, 30.0f);
        mem.put_float(ui::kMinimizedHeight, 12.0f);
        mem.put_words(kUpdateList + ui::kCapacity, {16, kUpdateList + 0x40, 0});
        mem.put32(kRoot + ui::kUpdateList, kUpdateList);
        mem.put32(kRoot + ui::kPointer, kPointerObject);
        mem.put32(kPointerObject + ui::kPointerTarget, 0);
        for (u32 n = 0; n < 14; ++n) mem.put16(ui::kNotifyTable + 2 * n, 180);
        // Class tables.
        table(ui::kFrameWindowClass, {{0, 0x8c019e42}, {6, 0x8c01a284}, {9, 0x8c01a700},
                                      {10, 0x8c01a770}, {11, 0x8c01a7c0}, {12, 0x8c01a7d0},
                                      {19, 0x8c01a3c8}, {20, 0x8c01a596}});
        table(ui::kTitleButtonClass, {{0, 0x8c019cb2}, {10, 0x8c017592}, {11, 0x8c019ce6},
                                      {12, 0x8c0175d8}});
        table(ui::kCheckBoxClass, {{0, 0x8c018e24}, {9, 0x8c018f0e}, {10, 0x8c018fd0},
                                   {11, 0x8c019014}, {12, 0x8c01906e}});
        table(ui::kPopupClass, {{0, 0x8c019316}, {9, 0x8c019678}, {10, 0x8c017592},
                                {11, 0x8c0175a2}, {12, 0x8c0175d8}});
        table(ui::kMenuItemClass, {{0, 0x8c0197da}, {9, 0x8c0198de}, {10, 0x8c019b38},
                                   {11, 0x8c019b48}, {12, 0x8c019ba8}});
        table(kTitleBarClass, {{0, kZeroOp}});
        // Sender: queued, delivered by drain().
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory& m) {
            if (c.r[4] == 0) return;
            queued.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
            log.push_back({c.r[4], c.r[5], c.r[6], c.r[7] ? m.read32(c.r[7]) : 0});
            c.r[0] = 0;
        };
        stubs.stub(kSend, send);
        // Parts of the tool windows' code: the title bar and image button set-ups, their
        // icon words, the frame window's release and pointer operations, the text.
        for (u32 a : {0x8c02d53eu, 0x8c02d826u, 0x8c02d82cu, 0x8c01a7c0u, 0x8c01a7d0u, 0x8c017fc8u})
            stubs.stub(a, returns(0));
        stubs.stub(0x8c0189fa, returns(kFont));
        stub_part_setups(kTitleBarClass);
        // The desktop: a frame window of style 0 without parent covering the screen.
        desktop = frame_window(0, 0);
        mem.put32(kRoot + ui::kDesktop, desktop);
        set_rect(desktop, 0, 0, 640, 480);
    }
    static constexpr u32 kTitleBarClass = 0x8c6a2000;
    // Slots 0 to 18 (33 for the frame window, whose table is longer): the geometry and base
    // handler defaults, then `slots`.
    void table(u32 at, std::initializer_list<std::pair<u32, u32>> slots) {
        const u32 count = at == ui::kFrameWindowClass ? 34 : 19;
        for (u32 n = 0; n < count; ++n) mem.put_words(at + 8 * n, {kZeroOp, 0});
        mem.record(at).word(8, 0x8c016d52).word(16, 0x8c016c02).word(24, 0x8c016c5a).word(48, 0x8c017058);
        for (auto [slot, routine] : slots) mem.put32(at + 8 * slot, routine);
    }
    u32 frame_window(u32 parent, u32 style) {
        const u32 w = next_block;
        next_block += 0x240;
        EXPECT_EQ(call(fn_8c019e10, w, parent), w);
        call(fn_8c019fb0, w, style);
        return w;
    }
    // Delivers a message to `target` through its on_message, then everything it queued.
    void deliver(u32 target, u32 code, u32 a1 = 0, u32 a2 = 0) {
        queued.push_back({target, code, a1, a2});
        while (!queued.empty()) {
            const Message msg = queued.front();
            queued.pop_front();
            const u32 record = kRecords + 16 * (records_++ % 64);
            mem.put_words(record, {msg.target, msg.code, msg.a1, msg.a2});
            const u32 table = mem.get32(msg.target + ui::kClassTable);
            const u32 routine = mem.get32(table + 8 * ui::kSlotOnMessage);
            ASSERT_TRUE(entries.count(routine)) << std::hex << routine;
            const sh4::Ctx before = ctx;
            call(entries[routine], msg.target + mem.get32(table + 8 * ui::kSlotOnMessage + 4), record);
            // Every handler keeps r8 to r15 and pr.
            for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
            EXPECT_EQ(ctx.pr, before.pr);
        }
    }
    void click(u32 target, u32 buttons = ui::kClickButton) {
        deliver(target, ui::kMsgCode4, buttons, kPointerObject);
        deliver(target, ui::kMsgCode5, buttons, kPointerObject);
    }
    void pointer_at(s32 x, s32 y) { mem.put_words(kPointerObject + ui::kPointerX, {u32(x), u32(y)}); }
    struct Message {
        u32 target, code, a1, a2;
    };
    std::deque<Message> queued;
    std::vector<Sent> log;
    std::map<u32, sh4::GuestFn> entries;
    u32 records_ = 0;
    u32 desktop = 0;
};

TEST_F(DebugUiDesktop, TitleBarClicksMinimizeRestoreAndClose) {
    const u32 w = frame_window(desktop, 0xf33);
    set_rect(w, 100, 80, 200, 150);
    deliver(w, ui::kMsgShow);
    ASSERT_EQ(mem.get32(w + ui::kVisible), 1u);
    const u32 minimize = mem.get32(w + ui::kMinimizeButton), close = mem.get32(w + ui::kCloseButton);
    ASSERT_NE(minimize, 0u);
    ASSERT_EQ(mem.get32(minimize + ui::kFrame), w);
    click(minimize);
    EXPECT_EQ(mem.get32(w + ui::kShowState), ui::kShowMinimized);
    EXPECT_EQ(rect(w), (std::vector<u32>{100, 80, 60, 12}));
    click(minimize);
    EXPECT_EQ(mem.get32(w + ui::kShowState), ui::kShowNormal);
    EXPECT_EQ(rect(w), (std::vector<u32>{100, 80, 200, 150}));
    // Maximize, then close: hidden, state kept.
    click(mem.get32(w + ui::kMaximizeButton));
    EXPECT_EQ(rect(w), (std::vector<u32>{0, 0, 640, 480}));
    click(close);
    EXPECT_EQ(mem.get32(w + ui::kVisible), 0u);
    EXPECT_EQ(mem.get32(w + ui::kShowState), ui::kShowMaximized);
    // The commands went out from the buttons as msg_command.
    std::vector<u32> commands;
    for (const Sent& s : log)
        if (s.code == ui::kMsgCommand) commands.push_back(s.argument1);
    EXPECT_EQ(commands, (std::vector<u32>{257, 259, 258, 256}));
}

TEST_F(DebugUiDesktop, ContextMenuOpensAndAHoveredItemOpensItsSubmenu) {
    const u32 subs = list_of({desc("Deep", 7)});
    const u32 menu = popup(desktop, list_of({desc("First", 5), desc("More", 6, 1, -1, subs)}));
    mem.put32(desktop + ui::kContextMenu, menu);
    const u32 more = children(menu)[1];
    const u32 sub = mem.get32(more + ui::kSubmenu);
    ASSERT_NE(sub, 0u);
    // A press with bit 0x4 only does not open it; bit 0x2 opens it at the pointer.
    pointer_at(500, 100);
    deliver(desktop, ui::kMsgCode5, ui::kClickButton, kPointerObject);
    EXPECT_EQ(mem.get32(menu + ui::kVisible), 0u);
    deliver(desktop, ui::kMsgCode5, ui::kContextButton, kPointerObject);
    EXPECT_EQ(mem.get32(menu + ui::kVisible), 1u);
    EXPECT_EQ(mem.get32(kRoot + ui::kOpenPopup), menu);
    EXPECT_EQ(mem.get32(menu + ui::kRectX), 500u);
    EXPECT_EQ(mem.get32(menu + ui::kRectY), 100u);
    // A draw with the pointer over the second item opens its submenu beside it.
    const u32 item_y = mem.get32(more + ui::kRectY);
    pointer_at(510, s32(item_y) + 2);
    deliver(menu, ui::kMsgDraw);
    EXPECT_EQ(mem.get32(menu + ui::kOpenSubmenu), sub);
    EXPECT_EQ(mem.get32(sub + ui::kVisible), 1u);
    EXPECT_EQ(mem.get32(sub + ui::kRectX),
              mem.get32(more + ui::kRectX) + mem.get32(more + ui::kRectWidth));
    // The pointer moves to the first item: the next draw closes the submenu.
    pointer_at(510, s32(mem.get32(children(menu)[0] + ui::kRectY)) + 2);
    deliver(menu, ui::kMsgDraw);
    EXPECT_EQ(mem.get32(menu + ui::kOpenSubmenu), 0u);
    EXPECT_EQ(mem.get32(sub + ui::kVisible), 0u);
    // A click on the first item sends its command to its frame and closes the menus.
    mem.put32(children(menu)[0] + ui::kFrame, desktop);
    log.clear();
    click(children(menu)[0]);
    EXPECT_EQ(mem.get32(menu + ui::kVisible), 0u);
    EXPECT_EQ(mem.get32(kRoot + ui::kOpenPopup), 0u);
    bool commanded = false;
    for (const Sent& s : log) commanded |= s.code == ui::kMsgCommand && s.argument1 == 5;
    EXPECT_TRUE(commanded);
}

TEST_F(DebugUiDesktop, CheckBoxToggles) {
    const u32 w = frame_window(desktop, 0xf33);
    const u32 box = next_block;
    next_block += 256;
    call(fn_8c018e08, box, w);
    mem.put32(box + ui::kCheckState, 0);
    EXPECT_EQ(mem.get32(box + ui::kFrame), w);
    log.clear();
    click(box);
    EXPECT_EQ(mem.get32(box + ui::kCheckState), 1u);
    click(box);
    EXPECT_EQ(mem.get32(box + ui::kCheckState), 0u);
    int clicks = 0;
    for (const Sent& s : log) clicks += s.code == ui::kMsgNotify && s.argument1 == ui::kNotifyClick;
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace orvex::gen::test
