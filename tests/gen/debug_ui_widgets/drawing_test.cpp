// Drawing of debug UI objects: the clip test, gradient quads in both diagonals, the two-pass
// textured quad, bevels (flat style included) and the drop shadow, captured at the strip and
// line primitives.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kColours = 0x8c620000;

class DebugUiDrawing : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        mem.put_float(ui::kGradientOffset, 0.5f);
        mem.put_float(ui::kFlippedGradientOffset, 0.25f);
        mem.put_float(ui::kTexturedQuadOffset, 0.125f);
        mem.put_float(ui::kBevelOffsetA, 1.0f);
        mem.put_float(ui::kBevelOffsetB, -1.0f);
    }
};

TEST_F(DebugUiDrawing, ClipTestKeepsBoxesWithinTwoPixels) {
    struct Case {
        const char* what;
        s32 ref_w, ref_h, x, y, w, h;
        u32 out, cycles;  // entry 1, a load per word read, return 2
    };
    const Case cases[] = {
        {"touches the allowance on all sides", 40, 20, -2, -2, 44, 24, 0, 9},
        {"x beyond the left", 40, 20, -3, 0, 1, 1, 1, 4},
        {"y beyond the top", 40, 20, 0, -3, 1, 1, 1, 5},
        {"right edge 3 beyond", 40, 20, 0, 0, 43, 1, 1, 7},
        {"right edge 2 beyond", 40, 20, 0, 0, 42, 1, 0, 9},
        {"bottom edge 3 beyond", 40, 20, 0, 0, 1, 23, 1, 9},
        {"negative width within", 40, 20, 10, 0, -30, 1, 0, 9},
        {"x + width wraps negative", 40, 20, 0x7ffffff0, 0, 0x20, 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_words(kObject + ui::kRect, {100, 50, u32(c.ref_w), u32(c.ref_h)});
        const u32 b = box(c.x, c.y, c.w, c.h);
        ctx.r[4] = 0x12345678;
        ctx.r[5] = kObject + ui::kRect;
        ctx.r[6] = b;
        mem.clear_logs();
        EXPECT_EQ(run_cycles(fn_8c01766c), c.cycles);
        EXPECT_EQ(ctx.r[0], c.out);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(DebugUiDrawing, GradientQuadsTakeOneDepthAndTheirDiagonal) {
    mem.put_words(kColours, {0xff000001, 0x80000002, 0x00000003, 0x7f000004});
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        float k;
        u32 pr;
        u32 order[4];  // corner of each vertex: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right
    };
    const Case cases[] = {
        {"normal", fn_8c017b0c, 0.5f, 0x8c017bdc, {0, 1, 2, 3}},
        {"flipped", fn_8c017c04, 0.25f, 0x8c017cd4, {1, 0, 3, 2}},
    };
    float expected_depth = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captures.clear();
        call(c.fn, kObject, box(3, 4, 10, 6), kColours);
        expected_depth += 0.01f;
        EXPECT_EQ(depth(), expected_depth);
        ASSERT_EQ(captures.size(), 1u);
        const Capture& s = captures[0];
        EXPECT_EQ(s.count, 4u);
        EXPECT_EQ(s.list, 0u);  // colour 0 is opaque
        EXPECT_EQ(s.pr, c.pr);
        const float xs[4] = {103 + c.k, 103 + c.k, 103 + c.k + 10, 103 + c.k + 10};
        const float ys[4] = {54 + c.k, 54 + c.k + 6, 54 + c.k, 54 + c.k + 6};
        for (u32 i = 0; i < 4; ++i) {
            const u32 corner = c.order[i];
            EXPECT_EQ(s.words[4 * i], bits(xs[corner])) << i;
            EXPECT_EQ(s.words[4 * i + 1], bits(ys[corner])) << i;
            EXPECT_EQ(s.words[4 * i + 2], bits(expected_depth)) << i;
            EXPECT_EQ(s.words[4 * i + 3], mem.get32(kColours + 4 * corner)) << i;
        }
    }
}

TEST_F(DebugUiDrawing, GradientQuadTranslucencyAndClipping) {
    struct Case {
        const char* what;
        u32 colour0;
        s32 box_w;
        int strips;
        u32 list;
    };
    const Case cases[] = {
        {"alpha 0xff opaque", 0xff123456, 10, 1, 0},
        {"alpha 0xfe translucent", 0xfe123456, 10, 1, 1},
        {"alpha 0 translucent", 0x00ffffff, 10, 1, 1},
        {"right edge 2 beyond drawn", 0xff000000, 42, 1, 0},
        {"right edge 3 beyond not drawn", 0xff000000, 43, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_words(kColours, {c.colour0, 0xff, 0xff, 0xff});
        captures.clear();
        const float before = depth();
        call(fn_8c017b0c, kObject, box(0, 0, c.box_w, 5), kColours);
        ASSERT_EQ(int(captures.size()), c.strips);
        if (c.strips) EXPECT_EQ(captures[0].list, c.list);
        EXPECT_EQ(depth(), c.strips ? before + 0.01f : before);
    }
}

TEST_F(DebugUiDrawing, TexturedQuadDrawsOpaqueThenTranslucentPass) {
    const u32 uv = 0x8c630000;
    for (u32 i = 0; i < 8; ++i) mem.put_float(uv + 4 * i, 0.1f * float(i));
    const u32 colour = 0x8c631000;
    mem.put32(colour, 0x80a0b0c0);
    struct Case {
        const char* what;
        u32 byte_word;
        u32 offset;
    };
    const Case cases[] = {
        {"byte below 0x80", 0xaaaa0042, 0x8022f042},
        {"byte 0x80 or more", 0x000000c3, 0xffffffc3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captures.clear();
        stubs.calls.clear();
        stack_args({colour, c.byte_word});
        const u32 args = ctx.r[15];
        const float before = depth();
        call(fn_8c01797c, kObject, box(1, 2, 8, 4), uv, 77);
        EXPECT_EQ(depth(), before + 0.01f);
        // The widened byte is stored back into the caller's word.
        EXPECT_EQ(mem.get32(args + 4), u32(s32(s8(u8(c.byte_word)))));
        const auto binds = stubs.calls_to(kBindHeader);
        ASSERT_EQ(binds.size(), 2u);
        EXPECT_EQ(binds[0].r[0], 0u);
        EXPECT_EQ(binds[1].r[0], 77u);
        ASSERT_EQ(captures.size(), 2u);
        EXPECT_EQ(captures[0].list, 0u);
        EXPECT_EQ(captures[1].list, 1u);
        const float k = 0.125f;
        const float xs[4] = {101 + k, 101 + k, 101 + k + 8, 101 + k + 8};
        const float ys[4] = {52 + k, 52 + k + 4, 52 + k, 52 + k + 4};
        for (u32 pass = 0; pass < 2; ++pass)
            for (u32 i = 0; i < 4; ++i) {
                const std::vector<u32>& w = captures[pass].words;
                EXPECT_EQ(w[7 * i], bits(xs[i]));
                EXPECT_EQ(w[7 * i + 1], bits(ys[i]));
                EXPECT_EQ(w[7 * i + 2], bits(before + 0.01f));
                EXPECT_EQ(w[7 * i + 3], mem.get32(uv + 8 * i));
                EXPECT_EQ(w[7 * i + 4], mem.get32(uv + 8 * i + 4));
                EXPECT_EQ(w[7 * i + 5], pass ? 0x80a0b0c0u : 0u);
                EXPECT_EQ(w[7 * i + 6], pass ? c.offset : 0u);
            }
    }
    // Clipped: nothing drawn, the stack words untouched.
    captures.clear();
    stack_args({colour, 0x99});
    call(fn_8c01797c, kObject, box(-3, 0, 1, 1), uv, 77);
    EXPECT_TRUE(captures.empty());
    EXPECT_EQ(mem.get32(ctx.r[15] + 4), 0x99u);
}

TEST_F(DebugUiDrawing, BevelsDrawTwoPolylinesWithTheirColours) {
    mem.put_words(kColours, {0xff111111, 0xff222222});
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 first, second;
    };
    const Case cases[] = {
        {"bevel", fn_8c017cf8, 0xff111111, 0xff222222},
        {"inverted", fn_8c017df2, 0xff222222, 0xff111111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captures.clear();
        stubs.calls.clear();
        const float before = depth();
        call(c.fn, kObject, box(2, 3, 10, 5), kColours);
        const auto begins = stubs.calls_to(kLineBegin);
        ASSERT_EQ(begins.size(), 2u);
        EXPECT_EQ(begins[0].r[0], c.first);
        EXPECT_EQ(begins[1].r[0], c.second);
        EXPECT_EQ(begins[0].r[1], 0u);
        EXPECT_EQ(begins[0].fr[0], 1.0f);
        EXPECT_EQ(stubs.calls_to(kLineEnd).size(), 2u);
        ASSERT_EQ(captures.size(), 2u);
        // L = 102 + Ka, T = 53 + Ka, R = 112 + Kb, B = 58 + Kb.
        const float l = 103, t = 54, r = 111, b = 57;
        EXPECT_EQ(captures[0].words, (std::vector<u32>{bits(l), bits(b), bits(l), bits(t), bits(r), bits(t)}));
        EXPECT_EQ(captures[1].words,
                  (std::vector<u32>{bits(l), bits(b + 1), bits(r), bits(b + 1), bits(r), bits(t)}));
        EXPECT_EQ(captures[0].count, 3u);
        EXPECT_EQ(captures[0].depth, before + 0.01f);
        EXPECT_EQ(captures[1].depth, before + 0.01f);
    }
    // The flat style draws no bevel and takes no depth.
    mem.put32(ui::kConfigFlags, 0x80000007);
    captures.clear();
    const float before = depth();
    mem.clear_logs();
    call(fn_8c017cf8, kObject, box(2, 3, 10, 5), kColours);
    EXPECT_TRUE(captures.empty());
    EXPECT_EQ(depth(), before);
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(DebugUiDrawing, DropShadowDrawsFivePiecesAndRestoresTheBox) {
    for (u32 i = 0; i < 20; ++i) mem.put32(ui::kShadowColours + 4 * i, 0x40000000 + i);
    const s32 d = 7;
    call(fn_8c017eec, kObject, kObject + ui::kRect, u32(d));
    EXPECT_EQ(mem.get32(kObject + ui::kRectWidth), 40u);
    EXPECT_EQ(mem.get32(kObject + ui::kRectHeight), 20u);
    ASSERT_EQ(captures.size(), 5u);
    // Pieces (x, y, w, h) relative to the rect (100, 50), w = 40, h = 20; their top-left
    // corners and colour groups.
    struct Piece {
        s32 x, y, w, h;
        bool flipped;
    };
    const Piece pieces[5] = {{40, 7, 7, 13, false}, {7, 20, 33, 7, false}, {40, 0, 7, 7, true},
                             {0, 20, 7, 7, true},   {40, 20, 7, 7, true}};
    for (u32 i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Piece& p = pieces[i];
        const float k = p.flipped ? 0.25f : 0.5f;
        const std::vector<u32>& w = captures[i].words;
        const u32 top_left = p.flipped ? 4 : 0;  // vertex index of the top-left corner
        EXPECT_EQ(w[top_left], bits(float(100 + p.x) + k));
        EXPECT_EQ(w[top_left + 1], bits(float(50 + p.y) + k));
        EXPECT_EQ(w[top_left + 3], 0x40000000u + 4 * i);
        EXPECT_EQ(w[8 + (p.flipped ? 4 : 0)], bits(float(100 + p.x) + k + float(p.w)));
        EXPECT_EQ(w[p.flipped ? 1 : 5], bits(float(50 + p.y) + k + float(p.h)));
    }
    float expected = 0.0f;
    for (int i = 0; i < 5; ++i) expected += 0.01f;
    EXPECT_EQ(depth(), expected);
}

}  // namespace
}  // namespace orvex::gen::test
