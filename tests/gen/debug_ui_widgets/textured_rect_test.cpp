// Textured rectangles: texel rectangles scaled by the image's inverse size (with one fused
// multiply-add for the far edges), the pointer object's skipped clip test, explicit
// coordinates with a texture header, and translucency by the colour's alpha byte.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/tavun_part_00/debug_ui_textured_rect.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kImage = 0x8c640000;
constexpr u32 kSource = 0x8c641000;
constexpr u32 kColour = 0x8c642000;

class DebugUiTexturedRect : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        mem.put_float(ui::kTexelRectOffset, 0.5f);
        mem.put_float(ui::kUvRectOffset, 0.25f);
        mem.put_float(kImage + ui::kInvWidth, 1.0f / 256);
        mem.put_float(kImage + ui::kInvHeight, 1.0f / 128);
        mem.put32(kObject + ui::kKind, 0x101);
    }
    void texel_rect(u32 colour, u32 b) {
        stack_args({kColour});
        mem.put32(kColour, colour);
        call(fn_8c0176a2, kObject, b, kSource, kImage);
    }
};

TEST_F(DebugUiTexturedRect, TexelRectangleVertices) {
    struct Case {
        const char* what;
        s32 u, v, w, h;
    };
    const Case cases[] = {
        {"8 x 8 at the origin", 0, 0, 8, 8},
        {"offset source", 16, 8, 32, 3},
        {"negative size mirrors", 40, 20, -8, -4},
    };
    float d = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captures.clear();
        mem.put_words(kSource, {u32(c.u), u32(c.v), u32(c.w), u32(c.h)});
        texel_rect(0xff00ff00, box(2, 3, 10, 6));
        d += 0.01f;
        ASSERT_EQ(captures.size(), 1u);
        const Capture& s = captures[0];
        EXPECT_EQ(s.target, kUvStrip);
        EXPECT_EQ(s.list, 0u);
        const float iw = 1.0f / 256, ih = 1.0f / 128;
        const float u0 = float(c.u) * iw, v0 = float(c.v) * ih;
        const float u2 = std::fmaf(float(c.w), iw, u0), v1 = std::fmaf(float(c.h), ih, v0);
        const float x = 102.5f, y = 53.5f;
        const float expected[4][5] = {{x, y, d, u0, v0},
                                      {x, y + 6, d, u0, v1},
                                      {x + 10, y, d, u2, v0},
                                      {x + 10, y + 6, d, u2, v1}};
        for (u32 i = 0; i < 4; ++i) {
            for (u32 j = 0; j < 5; ++j) EXPECT_EQ(s.words[6 * i + j], bits(expected[i][j])) << i << j;
            EXPECT_EQ(s.words[6 * i + 5], 0xff00ff00u);
        }
        // The image is selected before the strip.
        const auto selects = stubs.calls_to(kSelectTexture);
        EXPECT_EQ(selects.back().r[0], kImage);
    }
    // 8 texels of a 256-wide image reach 0.03125.
    mem.put_words(kSource, {0, 0, 8, 8});
    captures.clear();
    texel_rect(0xff000000, box(0, 0, 4, 4));
    EXPECT_EQ(captures[0].words[6 * 2 + 3], bits(0.03125f));
}

TEST_F(DebugUiTexturedRect, TranslucencyAndClipTestByKind) {
    mem.put_words(kSource, {0, 0, 8, 8});
    struct Case {
        const char* what;
        u32 kind, colour;
        s32 box_x;
        int strips;
        u32 list;
    };
    const Case cases[] = {
        {"opaque", 0x101, 0xff000000, 0, 1, 0},
        {"alpha 0xfe", 0x101, 0xfe000000, 0, 1, 1},
        {"alpha 0 with white", 0x101, 0x00ffffff, 0, 1, 1},
        {"out of bounds", 0x101, 0xff000000, -10, 0, 0},
        {"pointer object out of bounds still drawn", ui::kKindPointer, 0xff000000, -10, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kObject + ui::kKind, c.kind);
        captures.clear();
        const float before = depth();
        texel_rect(c.colour, box(c.box_x, 0, 4, 4));
        ASSERT_EQ(int(captures.size()), c.strips);
        if (c.strips) EXPECT_EQ(captures[0].list, c.list);
        EXPECT_EQ(depth(), c.strips ? before + 0.01f : before);
    }
}

TEST_F(DebugUiTexturedRect, ExplicitCoordinatesBindTheirHeader) {
    const u32 uv = 0x8c643000;
    for (u32 i = 0; i < 8; ++i) mem.put_float(uv + 4 * i, 0.5f + float(i));
    struct Case {
        const char* what;
        u32 kind, colour;
        s32 box_x;
        int strips;
        u32 list;
    };
    const Case cases[] = {
        {"opaque", 0x101, 0xff445566, 1, 1, 0},
        {"translucent", 0x101, 0x7f445566, 1, 1, 1},
        {"pointer object clipped too", ui::kKindPointer, 0xff445566, -10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kObject + ui::kKind, c.kind);
        captures.clear();
        stubs.calls.clear();
        mem.put32(kColour, c.colour);
        stack_args({kColour});
        const float before = depth();
        call(fn_8c017828, kObject, box(c.box_x, 2, 12, 8), uv, 33);
        ASSERT_EQ(int(captures.size()), c.strips);
        if (!c.strips) {
            EXPECT_TRUE(stubs.calls_to(kBindHeader).empty());
            continue;
        }
        EXPECT_EQ(stubs.calls_to(kBindHeader)[0].r[0], 33u);
        const Capture& s = captures[0];
        EXPECT_EQ(s.target, kUvOffsetStrip);
        EXPECT_EQ(s.list, c.list);
        const float x = 101.25f, y = 52.25f, z = before + 0.01f;
        const float xs[4] = {x, x, x + 12, x + 12}, ys[4] = {y, y + 8, y, y + 8};
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_EQ(s.words[7 * i], bits(xs[i]));
            EXPECT_EQ(s.words[7 * i + 1], bits(ys[i]));
            EXPECT_EQ(s.words[7 * i + 2], bits(z));
            EXPECT_EQ(s.words[7 * i + 3], mem.get32(uv + 8 * i));
            EXPECT_EQ(s.words[7 * i + 4], mem.get32(uv + 8 * i + 4));
            EXPECT_EQ(s.words[7 * i + 5], c.colour);
            EXPECT_EQ(s.words[7 * i + 6], 0u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
