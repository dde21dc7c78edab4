// The debug UI push button.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_01/debug_ui_button.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kButton = 0x8c300000, kRoot = 0x8c300400, kStyle = 0x8c301000, kTexture = 0x8c302000;

class DebugUiButton : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(ui::kRootWord, kRoot);
        mem.put32(kRoot + ui::kTextScaleX, std::bit_cast<u32>(1.5f));
        mem.put32(kRoot + ui::kTextScaleY, std::bit_cast<u32>(1.0f));
        mem.put32(kStyle + tools::kFontAdvance, std::bit_cast<u32>(8.0f));
        mem.put32(kStyle + tools::kFontLineHeight, std::bit_cast<u32>(12.0f));
        stubs.stub(0x8c0189fa, returns(kStyle));
        for (u32 a : {tools::kFillQuad, tools::kFrameRect, tools::kPressedFrameRect}) stubs.stub(a);
        StubResult picture;
        picture.action = [this](sh4::Ctx& c, Memory& m) {
            content.clear();
            for (u32 i = 0; i < 4; ++i) content.push_back(s32(m.read32(c.r[5] + 4 * i)));
            colour = m.read32(m.read32(c.r[15]));
        };
        stubs.stub(tools::kDrawPicture, picture);
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory& m) {
            content = {s32(m.read32(c.r[4] + ui::kTextOriginX)), s32(m.read32(c.r[4] + ui::kTextOriginY))};
            colour = m.read32(kStyle + ui::kTextColour);
            label = mem.get_string(c.r[5]);
        };
        stubs.stub(0x8c017fc8, text);
        fill_registers();
    }
    void button(s32 w, s32 h, u32 pressed, u32 enabled, u32 picture) {
        mem.put_words(kButton + ui::kRect, {50, 60, u32(w), u32(h)});
        mem.put32(kButton + tools::kButtonPressed, pressed);
        mem.put32(kButton + ui::kEnabled, enabled);
        mem.put32(kButton + tools::kButtonPicture, picture);
        mem.put32(kButton + tools::kTitleTextColour, 0xff00ff00);
    }
    std::vector<s32> content;
    u32 colour = 0;
    std::string label;
};

TEST_F(DebugUiButton, InitSettersAndDestructor) {
    stubs.stub(tools::kObjectInit);
    mem.put_string(tools::kButtonTag, "Button");
    mem.put32(kButton + tools::kButtonPicture, 0x1234);
    mem.put32(kButton + tools::kButtonPressed, 1);
    ctx.r[4] = kButton;
    ctx.r[5] = 0x8c3f0000;
    ASSERT_TRUE(run(fn_8c02d798));
    EXPECT_EQ(ctx.r[0], kButton);
    EXPECT_EQ(stubs.calls_to(tools::kObjectInit)[0].r[1], 0x8c3f0000u);
    EXPECT_EQ(mem.get32(kButton), 266u);
    EXPECT_EQ(mem.get_string(kButton + 4), "Button");
    EXPECT_EQ(mem.get32(kButton + tools::kButtonPicture), 0u);
    EXPECT_EQ(mem.get32(kButton + tools::kButtonPressed), 0u);
    mem.put_string(0x8c2f0000, "OK");
    ctx.r[4] = kButton;
    ctx.r[5] = 0x8c2f0000;
    ASSERT_TRUE(run(fn_8c02d80e));
    EXPECT_EQ(mem.get_string(kButton + tools::kButtonLabel), "OK");
    ctx.r[4] = kButton;
    ctx.r[5] = kTexture;
    ASSERT_TRUE(run(fn_8c02d826));
    EXPECT_EQ(mem.get32(kButton + tools::kButtonPicture), kTexture);
    mem.put_words(0x8c2f0100, {1, 2, 3, 4});
    ctx.r[4] = kButton;
    ctx.r[5] = 0x8c2f0100;
    ASSERT_TRUE(run(fn_8c02d82c));
    std::vector<u32> rect;
    for (u32 i = 0; i < 4; ++i) rect.push_back(mem.get32(kButton + tools::kButtonPictureRect + 4 * i));
    EXPECT_EQ(rect, (std::vector<u32>{1, 2, 3, 4}));
    stubs.stub(tools::kObjectDestroyBody);
    ctx.r[4] = kButton;
    ASSERT_TRUE(run(fn_8c02d7d4));
    EXPECT_EQ(stubs.calls_to(tools::kObjectDestroyBody)[0].r[0], kButton);
}

TEST_F(DebugUiButton, DrawCentresTheContentInEachLook) {
    struct Case {
        const char* name;
        s32 w, h;
        u32 pressed, enabled, picture;
        const char* text;
        std::vector<s32> content;  // label: origin; picture: {x, y, cw, ch}
        u32 colour;
        u32 frame;
    };
    const Case cases[] = {
        {"label", 60, 20, 0, 1, 0, "AB", {22, 4}, 0xff00ff00, tools::kFrameRect},
        {"label pressed", 60, 20, 1, 1, 0, "AB", {23, 5}, 0xff00ff00, tools::kPressedFrameRect},
        {"wider than the button", 10, 20, 0, 1, 0, "AB", {-3, 4}, 0xff00ff00, tools::kFrameRect},
        {"wider, pressed", 10, 20, 1, 1, 0, "AB", {-2, 5}, 0xff00ff00, tools::kPressedFrameRect},
        {"disabled (2)", 60, 20, 0, 2, 0, "AB", {22, 4}, tools::kDisabledColour, tools::kFrameRect},
        {"pressed 2 is not pressed", 60, 20, 2, 1, 0, "AB", {22, 4}, 0xff00ff00, tools::kFrameRect},
        {"empty label", 60, 20, 0, 1, 0, "", {30, 4}, 0xff00ff00, tools::kFrameRect},
        {"picture", 100, 30, 0, 1, kTexture, "", {26, 7, 48, 16}, 0xff00ff00, tools::kFrameRect},
        {"picture disabled", 100, 30, 1, 0, kTexture, "", {27, 8, 48, 16}, tools::kDisabledColour,
         tools::kPressedFrameRect},
    };
    mem.put_words(kButton + tools::kButtonPictureRect, {0, 0, 32, 16});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button(c.w, c.h, c.pressed, c.enabled, c.picture);
        mem.put_string(kButton + tools::kButtonLabel, c.text);
        stubs.calls.clear();
        content.clear();
        ctx.r[4] = kButton;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c02d86c));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(colour, c.colour);
        if (!c.picture) EXPECT_EQ(label, c.text);
        ASSERT_EQ(stubs.calls_to(c.frame).size(), 1u);
        EXPECT_EQ(stubs.calls_to(c.frame)[0].r[2], kButton + tools::kTitleFrame);
        const auto quad = stubs.calls_to(tools::kFillQuad);
        ASSERT_EQ(quad.size(), 1u);
        EXPECT_EQ(quad[0].r[2], kButton + tools::kTitleBackground);
        EXPECT_EQ(mem.get32(quad[0].r[1]), 0u);
        EXPECT_EQ(mem.get32(quad[0].r[1] + 8), u32(c.w));
        if (c.picture) {
            const auto pic = stubs.calls_to(tools::kDrawPicture)[0];
            EXPECT_EQ(pic.r[2], kButton + tools::kButtonPictureRect);
            EXPECT_EQ(pic.r[3], kTexture);
        }
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    }
}

}  // namespace
}  // namespace orvex::gen::test
