// The base message handler: each code's event operation and notification against `visible`
// and `enabled`, the popup closing on release, the context menu on press, and the draw pass
// through the children.
#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_00/debug_ui_base_handler.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kClass = 0x8c6e0000;
constexpr u32 kOps = 0x8c6f0000;  // slot n's routine at kOps + 0x20 n
constexpr u32 kFrame = 0x8c650000;
constexpr u32 kMessage = 0x8c660000;
constexpr u32 kList = 0x8c661000;
constexpr u32 kItems = 0x8c662000;
constexpr u32 kMenu = 0x8c663000;
constexpr u32 kUnder = 0x8c664000;
constexpr u32 kUnderPointer = 0x8c018a4e, kClosePopups = 0x8c018a2e, kPointerPosition = 0x8c018a0a,
              kOpenPopupAt = 0x8c019410;

class DebugUiBaseHandler : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (u32 n = 0; n < 19; ++n) {
            mem.put32(kClass + 8 * n, kOps + 0x20 * n);
            mem.put32(kClass + 8 * n + 4, 0);
            if (n < 7 && n != 6) continue;
            StubResult op;
            op.r0 = 0x55;
            op.action = [this, n](sh4::Ctx& c, Memory&) {
                log.push_back("op" + std::to_string(n) + " " + hex(c.r[4]) + " " + hex(c.r[5]));
            };
            stubs.stub(kOps + 0x20 * n, op);
        }
        StubResult send;
        send.r0 = 0x77;
        send.action = [this](sh4::Ctx& c, Memory& m) {
            notices.push_back({c.r[4], c.r[5], c.r[6], c.r[7], m.read32(c.r[7]), m.read32(c.r[7] + 4),
                               m.read32(c.r[7] + 8)});
            log.push_back("notify " + hex(c.r[6]));
        };
        stubs.stub(kSend, send);
        StubResult close;
        close.action = [this](sh4::Ctx& c, Memory&) { log.push_back("close " + hex(c.r[4])); };
        stubs.stub(kClosePopups, close);
        StubResult position;
        position.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], 321);
            m.write32(c.r[5] + 4, 123);
            log.push_back("position " + hex(c.r[4]));
        };
        stubs.stub(kPointerPosition, position);
        StubResult open;
        open.action = [this](sh4::Ctx& c, Memory& m) {
            log.push_back("open " + hex(c.r[4]) + " " + std::to_string(m.read32(c.r[5])) + "," +
                          std::to_string(m.read32(c.r[5] + 4)));
        };
        stubs.stub(kOpenPopupAt, open);
        stubs.stub(kUnderPointer, returns(0));
        make(kObject, kList, 1, 1);
        mem.put_words(kList + ui::kCapacity, {16, kItems, 0});
    }
    void make(u32 object, u32 list, u32 visible, u32 enabled) {
        mem.put32(object + ui::kKind, ui::kKindObject);
        mem.put32(object + ui::kClassTable, kClass);
        mem.put32(object + ui::kFrame, kFrame);
        mem.put32(object + ui::kChildren, list);
        mem.put32(object + ui::kVisible, visible);
        mem.put32(object + ui::kEnabled, enabled);
        mem.put32(object + ui::kContextMenu, 0);
    }
    static std::string hex(u32 v) {
        char b[16];
        std::snprintf(b, sizeof b, "%x", v);
        return b;
    }
    std::string op(u32 n, u32 object = kObject) const {
        return "op" + std::to_string(n) + " " + hex(object) + " " + hex(kMessage);
    }
    u32 deliver(u32 code, u32 a1 = 0x4, u32 a2 = 0xa2a2) {
        mem.put_words(kMessage, {kObject, code, a1, a2});
        log.clear();
        notices.clear();
        return call(fn_8c017058, kObject, kMessage);
    }
    struct Notice {
        u32 target, code, what, record, w0, w1, w2;
    };
    std::vector<std::string> log;
    std::vector<Notice> notices;
};

TEST_F(DebugUiBaseHandler, CodesAgainstVisibleAndEnabled) {
    struct Case {
        const char* what;
        u32 code, visible, enabled;
        std::vector<std::string> log;  // op N for a class operation; the notification's code
        int words;                     // notification words written
        u32 visible_after;
    };
    const std::string close = "close " + hex(kRoot);
    const Case cases[] = {
        {"update", 0, 1, 1, {op(15), "notify 100d"}, 2, 1},
        {"update disabled", 0, 1, 0, {op(15), "notify 100d"}, 2, 1},
        {"draw", 3, 1, 0, {op(9), "notify 1004"}, 1, 1},
        {"draw invisible", 3, 0, 1, {}, 0, 0},
        {"code 4", 4, 1, 1, {op(10), "notify 1001", close, op(7)}, 3, 1},
        {"code 4 disabled", 4, 1, 0, {op(7)}, 0, 1},
        {"code 5", 5, 1, 1, {op(11), "notify 1003"}, 3, 1},
        {"code 5 disabled", 5, 1, 0, {}, 0, 1},
        {"pointer", 6, 0, 1, {op(12), "notify 1002"}, 3, 0},
        {"pointer disabled", 6, 1, 0, {}, 0, 1},
        {"key", 7, 1, 1, {op(13), "notify 1006"}, 2, 1},
        {"key disabled", 7, 1, 0, {}, 0, 1},
        {"event 8", 8, 1, 1, {op(14), "notify 1007"}, 2, 1},
        {"event 8 disabled", 8, 1, 0, {}, 0, 1},
        {"event 9 disabled", 9, 1, 0, {op(15), "notify 1008"}, 2, 1},
        {"resized disabled", 10, 0, 0, {op(16), "notify 1009"}, 1, 0},
        {"show hidden", 11, 0, 0, {op(17), "notify 100a"}, 1, 1},
        {"show visible", 11, 1, 1, {}, 0, 1},
        {"show visible 2", 11, 2, 1, {}, 0, 2},
        {"hide visible", 12, 1, 0, {op(18), "notify 100b"}, 1, 0},
        {"hide hidden", 12, 0, 1, {}, 0, 0},
        {"hide visible 2", 12, 2, 1, {}, 0, 2},
        {"notify not handled", 1, 1, 1, {}, 0, 1},
        {"command not handled", 2, 1, 1, {}, 0, 1},
        {"code 13", 13, 1, 1, {}, 0, 1},
        {"negative code", 0xffffffff, 1, 1, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kObject + ui::kVisible, c.visible);
        mem.put32(kObject + ui::kEnabled, c.enabled);
        EXPECT_EQ(deliver(c.code, 0x4, 0xa2a2), 0u);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(mem.get32(kObject + ui::kVisible), c.visible_after);
        if (c.words == 0) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        const Notice& n = notices[0];
        EXPECT_EQ(n.target, kFrame);
        EXPECT_EQ(n.code, ui::kMsgNotify);
        EXPECT_EQ(n.w0, kObject);
        if (c.words >= 2) EXPECT_EQ(n.w1, 0x4u);
        if (c.words >= 3) EXPECT_EQ(n.w2, 0xa2a2u);
        // The record lies in the handler's 12-byte frame below its four pushes.
        EXPECT_EQ(n.record, kStackTop - 16 - 12);
    }
}

TEST_F(DebugUiBaseHandler, ReleaseClosesPopupsUnlessOverAMenuItem) {
    struct Case {
        const char* what;
        u32 under, kind;
        bool closes;
    };
    const Case cases[] = {
        {"nothing under the pointer", 0, 0, true},
        {"a window under the pointer", kUnder, 0x101, true},
        {"a menu item under the pointer", kUnder, ui::kKindMenuItem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kUnderPointer, returns(c.under));
        mem.put32(kUnder + ui::kKind, c.kind);
        deliver(4);
        const bool closed = std::find(log.begin(), log.end(), "close " + hex(kRoot)) != log.end();
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(log.back(), op(7));
        EXPECT_EQ(stubs.calls_to(kUnderPointer).back().r[0], kRoot);
    }
}

TEST_F(DebugUiBaseHandler, PressOpensTheContextMenu) {
    struct Case {
        const char* what;
        u32 menu, buttons, popup_enabled;
        bool opens;
    };
    const Case cases[] = {
        {"menu, bit 0x2, enabled", kMenu, 0x2, 1, true},
        {"no menu", 0, 0x2, 1, false},
        {"bit 0x4 only", kMenu, 0x4, 1, false},
        {"popup disabled", kMenu, 0x6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kObject + ui::kContextMenu, c.menu);
        mem.put32(kMenu + ui::kPopupEnabled, c.popup_enabled);
        mem.put32(kRoot + ui::kOpenPopup, 0);
        deliver(5, c.buttons);
        std::vector<std::string> expected = {op(11), "notify 1003"};
        if (c.opens) {
            expected.push_back("position " + hex(kRoot));
            expected.push_back("open " + hex(kMenu) + " 321,123");
        }
        EXPECT_EQ(log, expected);
        EXPECT_EQ(mem.get32(kRoot + ui::kOpenPopup), c.opens ? kMenu : 0u);
    }
}

TEST_F(DebugUiBaseHandler, DrawPassesTheRecordToVisibleChildren) {
    const u32 shown = 0x8c670000, hidden = 0x8c671000, grandchild = 0x8c672000;
    const u32 shown_list = 0x8c673000, hidden_list = 0x8c674000;
    make(shown, shown_list, 1, 0);
    make(hidden, hidden_list, 0, 1);
    make(grandchild, shown_list, 1, 1);
    // Children dispatch to the real handler through slot 6.
    for (u32 o : {shown, hidden, grandchild}) mem.put32(o + ui::kClassTable, kClass + 0x100);
    for (u32 n = 0; n < 19; ++n) {
        mem.put32(kClass + 0x100 + 8 * n, n == 6 ? 0x8c017058 : kOps + 0x20 * n);
        mem.put32(kClass + 0x100 + 8 * n + 4, 0);
    }
    mem.put_words(kItems, {shown, 0, hidden});
    mem.put32(kList + ui::kCount, 3);
    mem.put_words(shown_list + ui::kCapacity, {16, 0x8c675000, 0});
    mem.put_words(hidden_list + ui::kCapacity, {16, 0x8c676000, 1});
    mem.put32(0x8c676000, grandchild);
    deliver(3);
    const std::vector<std::string> expected = {op(9), "notify 1004", op(9, shown), "notify 1004"};
    EXPECT_EQ(log, expected);
    // The child was handed the parent's own record.
    EXPECT_EQ(mem.get32(kMessage + ui::kMsgTarget), kObject);
}

TEST_F(DebugUiBaseHandler, BaseEventOperationNotifiesItsFrame) {
    mem.put_words(kMessage, {kObject, 6, 0x1234, 0x5678});
    EXPECT_EQ(call(fn_8c0173c0, kObject, kMessage), 0u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].target, kFrame);
    EXPECT_EQ(notices[0].code, ui::kMsgNotify);
    EXPECT_EQ(notices[0].what, ui::kNotifyBaseEvent);
    EXPECT_EQ(notices[0].w0, kObject);
    EXPECT_EQ(notices[0].w1, 0x1234u);
    EXPECT_EQ(stubs.calls_to(kSend)[0].pr, 0x8c0173e4u);
}

}  // namespace
}  // namespace orvex::gen::test
