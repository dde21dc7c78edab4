// The confirmation menu and screen, the hidden entry opened by holding service and test, and
// the clear and erase handlers.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/confirm_menu.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cf = bm::confirm;
namespace io = board_io::io_state;
constexpr u32 kHandler = 0x8c650000, kEvent = 0x8c0f97b4;
constexpr u32 kBoth = io::kServiceBit | io::kTestBit;

class ConfirmMenu : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stub_drawing();
        for (u32 k = 0; k < 5; ++k) {
            mem.put32(cf::kHandlers + 4 * k, kHandler + 16 * k);
            handler(kHandler + 16 * k, 0);
        }
        mem.put32(cf::kCursor, 0);
        mem.put32(cf::kRunning, 0);
        mem.put32(cf::kChoice, 0);
        mem.put8(cf::kArmed, 0);
        mem.put32(bm::menu_block::kClearHoldFrames, 0);
        mem.put32(bm::menu_block::kClearHook, 0x8c05b668);
    }
    // One frame of the menu with the events its cursor steps read, in order.
    u32 frame(std::vector<u32> events, u32 held = 0) {
        std::vector<StubResult> results;
        for (u32 e : events) results.push_back(returns(e));
        stubs.script(kEvent, results);
        inputs(0, 0, 0, held);
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0fb804));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<u32> handlers_run() const {
        std::vector<u32> k;
        for (const StubCall& c : stubs.calls)
            if (c.target >= kHandler && c.target < kHandler + 80) k.push_back((c.target - kHandler) / 16);
        return k;
    }
    std::vector<u32> texts() const {
        std::vector<u32> t;
        for (const StubCall& c : stubs.calls_to(draw::kText)) t.push_back(c.r[1]);
        return t;
    }
};

TEST_F(ConfirmMenu, NoAndYes) {
    mem.put32(cf::kCursor, 2);
    // The choosing frame: the menu's select, then the screen's first frame (no event).
    EXPECT_EQ(frame({2, 0}), 1u);
    EXPECT_EQ(mem.get32(cf::kRunning), 1u);
    EXPECT_EQ(frame({2}), 1u);  // the first select only arms
    EXPECT_EQ(mem.get8(cf::kArmed), 1);
    EXPECT_EQ(mem.get32(cf::kRunning), 1u);
    EXPECT_EQ(frame({2}), 1u);  // the second, on no, leaves without running anything
    EXPECT_EQ(mem.get32(cf::kRunning), 0u);
    EXPECT_EQ(mem.get8(cf::kArmed), 0);
    EXPECT_TRUE(handlers_run().empty());
    EXPECT_EQ(mem.get32(cf::kCursor), 2u);

    // Yes: step to yes, arm, select.
    mem.put32(cf::kRunning, 1);
    frame({1});
    EXPECT_EQ(mem.get32(cf::kChoice), 1u);
    frame({2});
    frame({2});
    EXPECT_EQ(handlers_run(), (std::vector<u32>{2}));
    EXPECT_EQ(mem.get32(cf::kChoice), 0u);
    EXPECT_EQ(mem.get32(cf::kRunning), 0u);
    // The marker of the screen: column 14 on no, 26 on yes, row 17.
    mem.put32(cf::kRunning, 1);
    frame({1});
    EXPECT_EQ(drawing().back(), "strip 112,136 120,140 112,144");
    frame({0});
    EXPECT_EQ(drawing().back(), "strip 208,136 216,140 208,144");
}

TEST_F(ConfirmMenu, SelectOnEachRow) {
    struct Case {
        const char* name;
        u32 cursor, hook, screen_event;
        u32 r0, running, cursor_after;
        bool screen_runs;
    };
    const Case cases[] = {
        {"entry 1 opens", 1, 1, 0, 1, 1, 1, true},
        {"entry 3, the screen arms in its first frame", 3, 1, 2, 1, 1, 3, true},
        {"entry 0 with the hook", 0, 1, 0, 1, 1, 0, true},
        {"entry 0 without the hook", 0, 0, 0, 1, 0, 0, false},
        {"leave row", 4, 1, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(cf::kCursor, c.cursor);
        mem.put32(cf::kRunning, 0);
        mem.put8(cf::kArmed, 0);
        mem.put32(bm::menu_block::kClearHook, c.hook ? 0x8c05b668 : 0);
        mem.put32(bm::menu_block::kClearHoldFrames, 7);
        EXPECT_EQ(frame({2, c.screen_event}, kBoth), c.r0);
        EXPECT_EQ(mem.get32(cf::kRunning), c.running);
        EXPECT_EQ(mem.get32(cf::kCursor), c.cursor_after);
        EXPECT_EQ(stubs.calls_to(kEvent).size(), c.screen_runs ? 2u : 1u);
        EXPECT_EQ(mem.get8(cf::kArmed), c.screen_event == 2 ? 1 : 0);
        // The leave row returns before the held buttons are counted.
        EXPECT_EQ(mem.get32(bm::menu_block::kClearHoldFrames), c.cursor == 4 ? 7u : 8u);
    }
}

TEST_F(ConfirmMenu, MenuTextsFollowTheClearHook) {
    auto s = [&](u32 item) { return mem.get32(item + 12); };
    for (const bm::TextList& l : {cf::kWithHook, cf::kWithoutHook}) text_list(l.items, l.count_word, 1);
    text_list(bm::kFrameLists[0].items, bm::kFrameLists[0].count_word, 0);
    text_list(bm::kFrameLists[1].items, bm::kFrameLists[1].count_word, 0);
    frame({0});
    EXPECT_EQ(texts(), (std::vector<u32>{s(cf::kWithHook.items)}));
    mem.put32(bm::menu_block::kClearHook, 0);
    frame({0});
    EXPECT_EQ(texts(), (std::vector<u32>{s(cf::kWithoutHook.items)}));
}

TEST_F(ConfirmMenu, HoldingOver300FramesOpensTheHiddenEntry) {
    for (u32 n = 0; n < 150; ++n) frame({0}, kBoth);
    frame({0}, io::kServiceBit);  // a release does not reset the count
    for (u32 n = 0; n < 150; ++n) frame({0}, kBoth);
    EXPECT_EQ(mem.get32(bm::menu_block::kClearHoldFrames), 300u);
    EXPECT_EQ(mem.get32(cf::kRunning), 0u);
    frame({0}, kBoth);
    EXPECT_EQ(mem.get32(cf::kCursor), 4u);
    EXPECT_EQ(mem.get32(cf::kRunning), 1u);
    EXPECT_EQ(mem.get32(bm::menu_block::kClearHoldFrames), 0u);
    // The next frame runs the hidden entry's screen with its own texts.
    for (const bm::TextList& l : {cf::kHiddenQuestion, cf::kHiddenText}) text_list(l.items, l.count_word, 1);
    text_list(bm::kFrameLists[0].items, bm::kFrameLists[0].count_word, 0);
    text_list(bm::kFrameLists[1].items, bm::kFrameLists[1].count_word, 0);
    frame({1}, kBoth);
    EXPECT_EQ(texts(), (std::vector<u32>{mem.get32(cf::kHiddenQuestion.items + 12),
                                         mem.get32(cf::kHiddenText.items + 12)}));
    // Yes runs handler 4.
    frame({2});
    frame({2});
    EXPECT_EQ(handlers_run(), (std::vector<u32>{4}));
}

TEST_F(ConfirmMenu, ScreenTextsOfAnEntry) {
    auto s = [&](u32 item) { return mem.get32(item + 12); };
    text_list(bm::kFrameLists[0].items, bm::kFrameLists[0].count_word, 0);
    text_list(bm::kFrameLists[1].items, bm::kFrameLists[1].count_word, 0);
    text_list(cf::kQuestion.items, cf::kQuestion.count_word, 1);
    text_list(cf::kEntryTexts + 16 * 3, cf::kEntryCounts + 4 * 3, 1);
    stubs.stub(kEvent, returns(0));
    ctx.r[4] = 3;
    ASSERT_TRUE(run(fn_8c0fb978));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(texts(), (std::vector<u32>{s(cf::kQuestion.items), s(cf::kEntryTexts + 48)}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(ConfirmMenu, ClearHandlerOrder) {
    const std::vector<u32> order = {0x8c05b668, 0x8c0f811e, 0x8c0f816e, 0x8c1006fe};
    for (u32 a : order) stubs.stub(a);
    ASSERT_TRUE(run(fn_8c0fbb74));
    std::vector<u32> calls;
    for (const StubCall& c : stubs.calls) calls.push_back(c.target);
    EXPECT_EQ(calls, order);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(ConfirmMenu, EraseHandlerZeroesTheBackupAreaAndResets) {
    mem.add_device(0x00200000, 0x00220000, 0xff);
    mem.add_device(0x005f6890, 0x005f6894);
    stubs.stub(0x8c1024c6);
    ASSERT_TRUE(run(fn_8c0fbba4));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c1024c6u);
    u32 bytes = 0, next = 0x00200000;
    bool in_order = true;
    for (const DeviceAccess& a : mem.device_log) {
        if (!a.write || (a.address & 0x1fffffff) >= 0x00220000) continue;
        in_order &= (a.address & 0x1fffffff) == next && a.size == 1 && a.value == 0;
        next += 1;
        bytes += 1;
    }
    EXPECT_EQ(bytes, 0x20000u);
    EXPECT_TRUE(in_order);
    ASSERT_FALSE(mem.device_log.empty());
    EXPECT_EQ(mem.device_log.back().address & 0x1fffffff, 0x005f6890u);
    EXPECT_EQ(mem.device_log.back().value, 0x7611u);
}

}  // namespace
}  // namespace orvex::gen::test
