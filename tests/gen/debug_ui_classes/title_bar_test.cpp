// The debug UI window title bar.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_01/debug_ui_title_bar.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kBar = 0x8c300000, kWindow = 0x8c300400, kWindowClass = 0x8c300800, kRoot = 0x8c300c00;
constexpr u32 kStyle = 0x8c301000;

class DebugUiTitleBar : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(ui::kRootWord, kRoot);
        StubResult style;
        style.r0 = kStyle;
        stubs.stub(0x8c0189fa, style);
        StubResult quad;
        quad.action = [this](sh4::Ctx& c, Memory& m) {
            quad_rect.clear();
            quad_colours.clear();
            for (u32 i = 0; i < 4; ++i) quad_rect.push_back(m.read32(c.r[5] + 4 * i));
            for (u32 i = 0; i < 4; ++i) quad_colours.push_back(m.read32(c.r[6] + 4 * i));
        };
        stubs.stub(tools::kFillQuad, quad);
        StubResult frame;
        frame.action = [this](sh4::Ctx& c, Memory& m) { frame_colours = {m.read32(c.r[6]), m.read32(c.r[6] + 4)}; };
        stubs.stub(tools::kFrameRect, frame);
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory& m) {
            drawn_text = mem.get_string(c.r[5]);
            drawn_colour = m.read32(kStyle + ui::kTextColour);
            origin = {s32(m.read32(c.r[4] + ui::kTextOriginX)), s32(m.read32(c.r[4] + ui::kTextOriginY))};
        };
        stubs.stub(0x8c017fc8, text);
        StubResult focus;
        focus.action = [](sh4::Ctx& c, Memory& m) { c.r[0] = m.read32(c.r[4] + 440); };
        stubs.stub(tools::kWindowHasFocus, focus);
        fill_registers();
    }
    void bar(u32 owner, std::vector<u32> background, std::vector<u32> frame, u32 text_colour) {
        mem.put32(kBar + ui::kFrame, owner);
        mem.put_words(kBar + tools::kTitleBackground, background);
        mem.put_words(kBar + tools::kTitleFrame, frame);
        mem.put32(kBar + tools::kTitleTextColour, text_colour);
        mem.put_words(kBar + ui::kRect, {10, 20, 100, 16});
        mem.put_words(kBar + tools::kFreeArea, {11, 21, 98, 14});
        mem.put_string(kBar + tools::kTitleText, "Caption");
        mem.put32(kStyle + tools::kFontGlyphHeight, 8);
    }
    std::vector<u32> quad_rect, quad_colours, frame_colours;
    std::string drawn_text;
    u32 drawn_colour = 0;
    std::pair<s32, s32> origin;
};

TEST_F(DebugUiTitleBar, InitTagsAndTakesItsDefaults) {
    stubs.stub(tools::kObjectInit);
    const u32 r3 = 0x8c116638, r4 = 0x8c116648, r5 = 0x8c116664;
    mem.put_words(r3, {0xa0, 0xa1, 0xa2, 0xa3});
    mem.put_words(r4, {0xb0, 0xb1, 0xb2, 0xb3});
    mem.put32(r5, 0xc0);
    mem.put_string(tools::kTitleBarTag, "TitleBar");
    mem.put_string(tools::kTitleBarDefaultText, "Window");
    ctx.r[4] = kBar;
    ctx.r[5] = kWindow;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c02d484));
    EXPECT_EQ(ctx.r[0], kBar);
    const auto init = stubs.calls_to(tools::kObjectInit);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].r[0], kBar);
    EXPECT_EQ(init[0].r[1], kWindow);
    EXPECT_EQ(mem.get32(kBar + ui::kKind), 265u);
    EXPECT_EQ(mem.get_string(kBar + 4, 8), "TitleBar");
    std::vector<u32> words;
    for (u32 i = 0; i < 8; ++i) words.push_back(mem.get32(kBar + tools::kTitleBackground + 4 * i));
    EXPECT_EQ(words, (std::vector<u32>{0xa0, 0xa1, 0xa2, 0xa3, 0xb0, 0xb1, 0xc0, 0xb3}));
    EXPECT_EQ(mem.get_string(kBar + tools::kTitleText), "Window");
    for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    mem.put_string(0x8c2f0000, "A new caption");
    ctx.r[4] = kBar;
    ctx.r[5] = 0x8c2f0000;
    ASSERT_TRUE(run(fn_8c02d53e));
    EXPECT_EQ(mem.get_string(kBar + tools::kTitleText), "A new caption");
}

TEST_F(DebugUiTitleBar, DrawDimsWithoutFocusAndCentresTheCaption) {
    struct Case {
        const char* name;
        u32 owner, focus;
        u32 text_colour;
        std::vector<u32> background, frame;
        u32 drawn_text_colour;
    };
    const std::vector<u32> bg = {0xff204061, 0x80ffffff, 0x00010101, 0x12345678}, fr = {0xfffefefe, 0x7f808080};
    const Case cases[] = {
        {"without focus", kWindow, 0, 0xffffffff, {0xff102030, 0x807f7f7f, 0x00000000, 0x121a2b3c},
         {0xff7f7f7f, 0x7f404040}, 0x80ffffff},
        {"caption alpha below 0x80", kWindow, 0, 0x7fffffff, {0xff102030, 0x807f7f7f, 0x00000000, 0x121a2b3c},
         {0xff7f7f7f, 0x7f404040}, 0x00ffffff},
        {"with focus", kWindow, 1, 0xffffffff, bg, fr, 0xffffffff},
        {"without an owner", 0, 0, 0xffffffff, bg, fr, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar(c.owner, bg, fr, c.text_colour);
        mem.put32(kWindow + 440, c.focus);
        ctx.r[4] = kBar;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02d588));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(quad_rect, (std::vector<u32>{0, 0, 100, 16}));
        EXPECT_EQ(quad_colours, c.background);
        EXPECT_EQ(frame_colours, c.frame);
        EXPECT_EQ(drawn_colour, c.drawn_text_colour);
        EXPECT_EQ(drawn_text, "Caption");
        EXPECT_EQ(origin, std::make_pair(3, 4));
        EXPECT_EQ(mem.get32(kBar + tools::kTitleTextColour), c.text_colour);  // the fields keep their values
        EXPECT_EQ(mem.get32(kBar + tools::kTitleBackground), bg[0]);
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    }
    // Halving truncates toward zero: height -3 adds -1, a text height of 9 takes 4.
    bar(0, bg, fr, 0);
    mem.put_words(kBar + tools::kFreeArea, {11, 21, 98, u32(-3)});
    mem.put32(kStyle + tools::kFontGlyphHeight, 9);
    ctx.r[4] = kBar;
    ASSERT_TRUE(run(fn_8c02d588));
    EXPECT_EQ(origin, std::make_pair(3, 21 - 1 - 20 - 4));
}

TEST_F(DebugUiTitleBar, PointerMessagesGoOnToTheWindow) {
    mem.put32(kBar + ui::kFrame, kWindow);
    mem.put32(kWindow + ui::kClassTable, kWindowClass);
    const std::pair<u32, u32> cases[] = {{0x8c02d6a8, 10}, {0x8c02d6c8, 11}, {0x8c02d728, 12}};
    for (const auto& [entry, slot] : cases) {
        SCOPED_TRACE(slot);
        const u32 handler = 0x8c0aa000 + slot * 0x10;
        mem.put32(kWindowClass + 8 * slot, handler);
        mem.put32(kWindowClass + 8 * slot + 4, 12);
        stubs.stub(handler, returns(0x40 + slot));
        stubs.calls.clear();
        ctx.r[4] = kBar;
        ctx.r[5] = 0x8c2f0000;
        ctx.r[6] = 6;
        ASSERT_TRUE(run(entry == 0x8c02d6a8 ? fn_8c02d6a8 : entry == 0x8c02d6c8 ? fn_8c02d6c8 : fn_8c02d728));
        const auto calls = stubs.calls_to(handler);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kWindow + 12);
        EXPECT_EQ(calls[0].r[1], 0x8c2f0000u);
        EXPECT_EQ(calls[0].r[2], 6u);
        EXPECT_EQ(calls[0].pr, kCallerPr);  // a tail transfer
        EXPECT_EQ(ctx.r[0], 0x40 + slot);
    }
}

}  // namespace
}  // namespace orvex::gen::test
