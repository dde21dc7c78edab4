// Focus and window order: command 260 to the old and new holder, raising within the desktop's
// layers, show and hide with focus and raise, and the windows menu mark (skipped where its
// chain breaks).
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_focus.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDesktop = 0x8c6b0000;
constexpr u32 kA = 0x8c6b1000, kB = 0x8c6b2000, kPopup = 0x8c6b3000, kLone = 0x8c6b4000;
constexpr u32 kSetIcon = 0x8c019826;

class DebugUiFocus : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory& m) {
            sent.push_back({c.r[4], c.r[5], c.r[6], c.r[5] == ui::kMsgCommand ? m.read32(c.r[7] + 4) : 0,
                            c.r[5] == ui::kMsgCommand ? m.read32(c.r[7]) : 0});
        };
        stubs.stub(kSend, send);
        stubs.stub(kSetIcon);
        mem.put32(kRoot + ui::kDesktop, kDesktop);
        mem.put32(kRoot + ui::kFocus, 0);
        list(kDesktop, {kA, kB, kPopup});
        for (u32 o : {kA, kB, kPopup, kLone}) {
            mem.put32(o + ui::kKind, ui::kKindFrame);
            mem.put32(o + ui::kParent, kDesktop);
            mem.put32(o + ui::kChildren, 0);
        }
        mem.put32(kLone + ui::kParent, 0);
        keys({0x200001, 0x200000, 0x400000});
    }
    // A child list for `object` at object + 0x800 with its items after it.
    void list(u32 object, std::vector<u32> items) {
        const u32 l = object + 0x800, a = object + 0x900;
        mem.put32(object + ui::kChildren, l);
        mem.put_words(l + ui::kCapacity, {16, a, u32(items.size())});
        mem.put_words(a, items);
    }
    void keys(std::vector<u32> k) {
        const u32 objects[3] = {kA, kB, kPopup};
        for (u32 i = 0; i < 3; ++i) mem.put32(objects[i] + ui::kOrder, k[i]);
    }
    std::vector<u32> desktop_children() const {
        const u32 a = kDesktop + 0x900;
        return {mem.get32(a), mem.get32(a + 4), mem.get32(a + 8)};
    }
    struct Sent {
        u32 target, code, argument1, flag, window;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
};

TEST_F(DebugUiFocus, SetFocusTellsOldAndNewHolder) {
    struct Case {
        const char* what;
        u32 old_focus, object;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        {"same object", kA, kA, {}},
        {"to another", kA, kB, {{kA, 2, 260, 0, 0}, {kB, 2, 260, 1, 0}}},
        {"to 0", kA, 0, {{kA, 2, 260, 0, 0}}},
        {"from 0", 0, kB, {{kB, 2, 260, 1, 0}}},
        {"0 to 0", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kRoot + ui::kFocus, c.old_focus);
        sent.clear();
        call(fn_8c018a56, kRoot, c.object);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(mem.get32(kRoot + ui::kFocus), c.object);
    }
}

TEST_F(DebugUiFocus, RaiseBringsAWindowToTheFrontOfItsLayer) {
    struct Case {
        const char* what;
        u32 object;
        std::vector<u32> keys_after;  // A, B, popup
        std::vector<u32> order_after;
    };
    const Case cases[] = {
        {"the second frame window", kB, {0x200000, 0x200001, 0x400000}, {kA, kB, kPopup}},
        {"the desktop", kDesktop, {0x200001, 0x200000, 0x400000}, {kA, kB, kPopup}},
        {"none", 0, {0x200001, 0x200000, 0x400000}, {kA, kB, kPopup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys({0x200001, 0x200000, 0x400000});
        mem.put_words(kDesktop + 0x900, {kA, kB, kPopup});
        call(fn_8c018b00, kRoot, c.object);
        EXPECT_EQ(mem.get32(kA + ui::kOrder), c.keys_after[0]);
        EXPECT_EQ(mem.get32(kB + ui::kOrder), c.keys_after[1]);
        EXPECT_EQ(mem.get32(kPopup + ui::kOrder), c.keys_after[2]);
        EXPECT_EQ(desktop_children(), c.order_after);
    }
    // B sorted after A now: the list was B, A on entry.
    keys({0x200000, 0x200003, 0x400005});
    mem.put_words(kDesktop + 0x900, {kB, kA, kPopup});
    mem.put32(kA + ui::kOrder, 0x200000);
    call(fn_8c018b00, kRoot, kA);
    EXPECT_EQ(desktop_children(), (std::vector<u32>{kB, kA, kPopup}));
    EXPECT_EQ(mem.get32(kA + ui::kOrder), 0x200001u);
    EXPECT_EQ(mem.get32(kB + ui::kOrder), 0x200000u);
    EXPECT_EQ(mem.get32(kPopup + ui::kOrder), 0x400000u);
    // An object outside the desktop: the desktop's low halves clear, its own key goes up by 1.
    keys({0x200007, 0x200000, 0x400002});
    mem.put32(kLone + ui::kOrder, 0x300004);
    call(fn_8c018b00, kRoot, kLone);
    EXPECT_EQ(mem.get32(kLone + ui::kOrder), 0x300005u);
    EXPECT_EQ(mem.get32(kA + ui::kOrder), 0x200000u);
    EXPECT_EQ(mem.get32(kPopup + ui::kOrder), 0x400000u);
}

TEST_F(DebugUiFocus, ShowFocusesAndRaisesHideOnlyHides) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 object, show;
        std::vector<Sent> sent;
        u32 focus, key_b;
    };
    const Case cases[] = {
        {"show", fn_8c018bd8, kB, 1, {{kB, 11, 0, 0, 0}, {kB, 2, 260, 1, 0}}, kB, 0x200001},
        {"hide", fn_8c018bd8, kB, 0, {{kB, 12, 0, 0, 0}}, 0, 0x200000},
        {"hide with 2", fn_8c018bd8, kB, 2, {{kB, 12, 0, 0, 0}}, 0, 0x200000},
        {"none", fn_8c018bd8, 0, 1, {}, 0, 0x200000},
        {"marked show", fn_8c018b50, kB, 1, {{kB, 11, 0, 0, 0}, {kB, 2, 260, 1, 0}}, kB, 0x200001},
        {"marked hide", fn_8c018b50, kB, 0, {{kB, 12, 0, 0, 0}}, 0, 0x200000},
        {"marked none", fn_8c018b50, 0, 1, {}, 0, 0x200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys({0x200001, 0x200000, 0x400000});
        mem.put_words(kDesktop + 0x900, {kA, kB, kPopup});
        mem.put32(kRoot + ui::kFocus, 0);
        sent.clear();
        call(c.fn, kRoot, c.object, c.show);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(mem.get32(kRoot + ui::kFocus), c.focus);
        EXPECT_EQ(mem.get32(kB + ui::kOrder), c.key_b);
    }
}

TEST_F(DebugUiFocus, MenuMarkFollowsTheWindowsMenuChain) {
    const u32 menu = 0x8c6c0000, item = 0x8c6c1000, submenu = 0x8c6c2000;
    const u32 entries[3] = {0x8c6c3000, 0x8c6c4000, 0x8c6c5000};
    auto chain = [&] {
        mem.put32(kDesktop + ui::kContextMenu, menu);
        list(menu, {item});
        list(item, {submenu});
        list(submenu, {entries[0], entries[1], entries[2]});
        mem.put32(kB + ui::kWord92, 2);
    };
    struct Case {
        const char* what;
        u32 show;
        std::function<void()> break_chain;
        u32 icon;  // 0: no mark
    };
    const Case cases[] = {
        {"shown", 1, [] {}, 26},
        {"hidden", 0, [] {}, 0xffffffff},
        {"no context menu", 1, [&] { mem.put32(kDesktop + ui::kContextMenu, 0); }, 0},
        {"menu without children", 1, [&] { mem.put32(menu + ui::kChildren, 0); }, 0},
        {"first item 0", 0, [&] { mem.put32(menu + 0x900, 0); }, 0},
        {"item without submenu", 1, [&] { mem.put32(item + 0x900, 0); }, 0},
        {"entry 0", 1, [&] { mem.put32(submenu + 0x900 + 8, 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chain();
        c.break_chain();
        stubs.calls.clear();
        sent.clear();
        call(fn_8c018b50, kRoot, kB, c.show);
        const auto marks = stubs.calls_to(kSetIcon);
        EXPECT_EQ(sent.front().code, c.show == 1 ? 11u : 12u);
        if (c.icon == 0) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].r[0], entries[2]);
        EXPECT_EQ(marks[0].r[1], c.icon);
    }
}

}  // namespace
}  // namespace orvex::gen::test
