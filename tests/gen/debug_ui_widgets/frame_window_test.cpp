// Frame windows: initialisation onto the update list, configuration by style (title bar,
// system menu, buttons with their docks, icons and system-menu calls), reconfiguration and
// release order, failed parts, the title and destruction.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_window.h"
#include "tests/gen/debug_ui_widgets/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTitleBarClass = 0x8c6f9000;
constexpr u32 kTitleBarDestroy = 0x8c6fa000, kSystemItemOp = 0x8c6fb000, kFrameLayout = 0x8c6fc000,
              kPopupDestroyLog = 0x8c6fd000;
constexpr u32 kTitleBarInit = 0x8c02d4ee, kTitleBarText = 0x8c02d53e, kButtonImage = 0x8c02d826,
              kButtonSource = 0x8c02d82c, kImageButtonInit = 0x8c02d798, kImageButtonBody = 0x8c02d7d4;
constexpr u32 kUpdateList = 0x8c6f8800;

class DebugUiFrameWindow : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        mem.put_string(ui::kFrameWindowName, "FrameWindow");
        mem.put_float(ui::kTitleBarSize, 10.0f);
        mem.put32(kRoot + ui::kIconSheet, 0x8c6f8000);
        mem.put_words(kUpdateList + ui::kCapacity, {16, kUpdateList + 0x40, 0});
        mem.put32(kRoot + ui::kUpdateList, kUpdateList);
        // Class tables: the frame window (layout logged), the title bar of the tool windows'
        // code (destroy logged) and the title button.
        auto table = [this](u32 at, u32 destroy, u32 layout) {
            for (u32 n = 0; n < 19; ++n) mem.put_words(at + 8 * n, {0x8c0169b0, 0});
            mem.record(at).word(0, destroy).word(8, 0x8c016d52).word(16, layout).word(24, 0x8c016c5a);
        };
        table(ui::kFrameWindowClass, 0x8c019e42, kFrameLayout);
        table(kTitleBarClass, kTitleBarDestroy, 0x8c016c02);
        table(ui::kTitleButtonClass, 0x8c019cb2, 0x8c016c02);
        mem.put_words(ui::kMenuItemClass + 8 * ui::kSlotSystemItem, {kSystemItemOp, 0});
        log_stub(kFrameLayout, "layout");
        log_stub(kSystemItemOp, "item");
        log_stub(kTitleBarDestroy, "destroy bar");
        log_stub(kImageButtonBody, "destroy button");
        log_stub(kTitleBarText, "bar text");
        log_stub(kButtonImage, "image");
        StubResult source;
        source.action = [this](sh4::Ctx& c, Memory& m) {
            log.push_back({"source", c.r[4], m.read32(c.r[5]), m.read32(c.r[5] + 4)});
        };
        stubs.stub(kButtonSource, source);
        stub_part_setups(kTitleBarClass);
        // The system menu's items: four descriptors.
        std::vector<u32> descs;
        for (u32 i = 0; i < 4; ++i) descs.push_back(desc("Item" + std::to_string(i), 300 + i));
        descs.push_back(0);
        mem.put_words(ui::kSystemMenuItems, descs);
    }
    void log_stub(u32 target, const char* what) {
        StubResult s;
        s.action = [this, what](sh4::Ctx& c, Memory&) { log.push_back({what, c.r[4], c.r[5], 0}); };
        stubs.stub(target, s);
    }
    u32 window() {
        const u32 block = next_block;
        next_block += 512;
        for (u32 i = 0; i < 512; i += 4) mem.put32(block + i, 0xdddddddd);
        EXPECT_EQ(call(fn_8c019e10, block, kDesktop), block);
        return block;
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Entry& e : log) out.push_back(e.what);
        return out;
    }
    struct Entry {
        std::string what;
        u32 a, b, c;
    };
    std::vector<Entry> log;
};

TEST_F(DebugUiFrameWindow, InitialisationJoinsTheUpdateList) {
    const u32 w = window();
    EXPECT_EQ(mem.get32(w + ui::kKind), ui::kKindFrame);
    EXPECT_EQ(mem.get_string(w + ui::kName), "FrameWindow");
    EXPECT_EQ(mem.get32(w + ui::kClassTable), ui::kFrameWindowClass);
    const std::pair<u32, u32> fields[] = {
        {ui::kFrame, w}, {ui::kStyle, 0}, {ui::kResizeEdges, 0}, {ui::kResizing, 0},
        {ui::kShowState, 0}, {ui::kOrder, ui::kFrameOrder}, {ui::kVisible, 0}, {ui::kKeyTarget, 0},
        {ui::kTitleBar, 0}, {ui::kMaximizeButton, 0}, {ui::kMinimizeButton, 0},
        {ui::kCloseButton, 0}, {ui::kSystemMenu, 0}, {ui::kActive, 0xdddddddd},
        {ui::kRestoreRect, 0xdddddddd}, {ui::kParent, kDesktop}};
    for (auto [offset, value] : fields) EXPECT_EQ(mem.get32(w + offset), value) << offset;
    EXPECT_EQ(mem.get32(kUpdateList + ui::kCount), 1u);
    EXPECT_EQ(mem.get32(kUpdateList + 0x40), w);
    call(fn_8c01a272, w, 0x1234);
    EXPECT_EQ(call(fn_8c01a278, w), 0x1234u);
    mem.put32(w + ui::kActive, 1);
    EXPECT_EQ(call(fn_8c01a27e, w), 1u);
    mem.put32(w + ui::kShowState, 2);
    EXPECT_EQ(call(fn_8c019f94, w), 2u);
}

TEST_F(DebugUiFrameWindow, ConfigurationBuildsThePartsOfItsStyle) {
    struct Case {
        const char* what;
        u32 style;
        bool bar;
        std::vector<u32> buttons;  // kinds built, in order
    };
    const Case cases[] = {
        {"style 0", 0, false, {}},
        {"title only", 0x100, true, {}},
        {"buttons without title", 0xe00, false, {}},
        {"all", 0xf33, true, {1, 2, 0}},
        {"close only", 0x300, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 w = window();
        log.clear();
        call(fn_8c019fb0, w, c.style);
        EXPECT_EQ(mem.get32(w + ui::kStyle), c.style);
        EXPECT_EQ(whats().back(), "layout");
        EXPECT_EQ(log.back().a, w);
        const u32 bar = mem.get32(w + ui::kTitleBar), menu = mem.get32(w + ui::kSystemMenu);
        EXPECT_EQ(bar != 0, c.bar);
        EXPECT_EQ(menu != 0, c.bar);
        std::vector<std::string> items;
        for (const Entry& e : log)
            if (e.what == "item") items.push_back(mem.get_string(e.a + ui::kItemText));
        std::vector<std::string> expected_items;
        const u32 words[3] = {ui::kMaximizeButton, ui::kMinimizeButton, ui::kCloseButton};
        for (u32 k = 0; k < 3; ++k) {
            const bool built = (c.style & 0x100) && (c.style & (0x800u >> k));
            EXPECT_EQ(mem.get32(w + words[k]) != 0, built) << k;
            if (built) expected_items.push_back("Item" + std::to_string(k + 1));
        }
        EXPECT_EQ(items, expected_items);
        if (!c.bar) continue;
        // Title bar {0, 0, 12, 12} docked on top with the title and the system menu.
        EXPECT_EQ(mem.get32(bar + ui::kParent), w);
        EXPECT_EQ(mem.get32(bar + ui::kDock), ui::kDockTop);
        EXPECT_EQ(mem.get32(bar + ui::kRectHeight), 12u);
        EXPECT_EQ(mem.get32(bar + ui::kContextMenu), menu);
        EXPECT_EQ(mem.get32(menu + ui::kParent), w);
        EXPECT_EQ(children(menu).size(), 4u);
        // Buttons: parent the title bar, 10 x 10, dock, kind and icon cell.
        std::vector<u32> kinds;
        for (const Entry& e : log)
            if (e.what == "source") {
                const u32 kind = mem.get32(e.a + ui::kButtonKind);
                kinds.push_back(kind);
                EXPECT_EQ(mem.get32(e.a + ui::kParent), bar);
                EXPECT_EQ(mem.get32(e.a + ui::kRectHeight), 10u);
                EXPECT_EQ(mem.get32(e.a + ui::kDock), kind == 0 ? ui::kDockLeft : ui::kDockRight);
                EXPECT_EQ(e.b, kind == 0 ? 192u : kind == 1 ? 200u : 208u);
                EXPECT_EQ(e.c, 224u);
            }
        EXPECT_EQ(kinds, c.buttons);
        for (const Entry& e : log)
            if (e.what == "image") EXPECT_EQ(e.b, 0x8c6f8000u);
    }
}

TEST_F(DebugUiFrameWindow, ReconfigurationReleasesThePartsInOrder) {
    const u32 w = window();
    call(fn_8c019fb0, w, 0xf33);
    const u32 bar = mem.get32(w + ui::kTitleBar), menu = mem.get32(w + ui::kSystemMenu);
    const u32 max = mem.get32(w + ui::kMaximizeButton), min = mem.get32(w + ui::kMinimizeButton),
              close = mem.get32(w + ui::kCloseButton);
    const size_t children_before = children(w).size();
    // The popup's destroy logged for this test.
    mem.put32(ui::kPopupClass, kPopupDestroyLog);
    log_stub(kPopupDestroyLog, "destroy menu");
    log.clear();
    call(fn_8c019fb0, w, 0xf33);
    std::vector<std::pair<std::string, u32>> destroyed;
    for (const Entry& e : log)
        if (e.what.rfind("destroy", 0) == 0) destroyed.push_back({e.what, e.a});
    const std::vector<std::pair<std::string, u32>> expected = {
        {"destroy bar", bar}, {"destroy menu", menu}, {"destroy button", max},
        {"destroy button", min}, {"destroy button", close}};
    EXPECT_EQ(destroyed, expected);
    // Destructors do not detach: the window keeps the entries of its freed parts.
    EXPECT_EQ(children(w).size(), 2 * children_before);
}

TEST_F(DebugUiFrameWindow, FailedPartsAreSkipped) {
    struct Case {
        const char* what;
        u32 failing_size;  // the allocation of this size gives 0
    };
    const Case cases[] = {{"no title bar", ui::kTitleBarBytes}, {"no system menu", ui::kPopupBytes},
                          {"no buttons", ui::kTitleButtonBytes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 w = window();
        StubResult allocate;
        allocate.action = [this, size = c.failing_size](sh4::Ctx& ct, Memory&) {
            if (ct.r[4] == size) {
                ct.r[0] = 0;
                return;
            }
            ct.r[0] = next_block;
            next_block += (ct.r[4] + 31) & ~31u;
        };
        stubs.stub(dh::kAllocateEntry, allocate);
        log.clear();
        call(fn_8c019fb0, w, 0xf33);
        EXPECT_EQ(mem.get32(w + ui::kTitleBar) == 0, c.failing_size == ui::kTitleBarBytes);
        EXPECT_EQ(mem.get32(w + ui::kSystemMenu) == 0, c.failing_size == ui::kPopupBytes);
        EXPECT_EQ(mem.get32(w + ui::kCloseButton) == 0, c.failing_size == ui::kTitleButtonBytes);
        int items = 0, sources = 0;
        for (const Entry& e : log) {
            items += e.what == "item";
            sources += e.what == "source";
            EXPECT_NE(e.a, 0u) << e.what;  // nothing is done to a missing part
        }
        EXPECT_EQ(items, c.failing_size == ui::kTitleBarBytes ? 3 : 0);
        EXPECT_EQ(sources, c.failing_size == ui::kTitleButtonBytes ? 0 : 3);
        bump_allocations();
    }
    // A system menu of two items: only item 1 gets its call.
    mem.put_words(ui::kSystemMenuItems + 8, {0});
    const u32 w = window();
    log.clear();
    call(fn_8c019fb0, w, 0xf33);
    const std::vector<std::string> w2 = whats();
    EXPECT_EQ(std::count(w2.begin(), w2.end(), "item"), 1);
}

TEST_F(DebugUiFrameWindow, TitleAndDestruction) {
    const u32 w = window();
    const u32 text = 0x8c6f8400;
    mem.put_string(text, "Tools");
    call(fn_8c019f66, w, text);
    EXPECT_EQ(mem.get_string(w + ui::kTitleText), "Tools");
    EXPECT_TRUE(log.empty());
    call(fn_8c019fb0, w, 0x100);
    const auto titled = std::find_if(log.begin(), log.end(), [](const Entry& e) { return e.what == "bar text"; });
    ASSERT_NE(titled, log.end());  // the title reaches the new title bar
    EXPECT_EQ(mem.get_string(titled->b), "Tools");
    log.clear();
    mem.put_string(text, std::string(300, 'y'));
    call(fn_8c019f66, w, text);
    EXPECT_EQ(mem.get_string(w + ui::kTitleText), std::string(255, 'y'));
    EXPECT_EQ(mem.get32(w + ui::kStyle), 0x100u);  // the word after the text is kept
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].a, mem.get32(w + ui::kTitleBar));
    EXPECT_EQ(log[0].b, text);
    // Destruction: parts, the update list, the window's body and the memory.
    log.clear();
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c019e42, w, 1), w);
    EXPECT_EQ(whats().front(), "destroy bar");
    EXPECT_EQ(mem.get32(w + ui::kTitleBar), 0u);
    EXPECT_EQ(mem.get32(w + ui::kSystemMenu), 0u);
    EXPECT_EQ(mem.get32(kUpdateList + ui::kCount), 0u);
    EXPECT_EQ(mem.get32(w + ui::kKind), ui::kKindDestroyed);
    EXPECT_EQ(stubs.calls_to(dh::kRelease).back().r[0], w);
}

}  // namespace
}  // namespace orvex::gen::test
