// Whole frames from synthetic display lists, rendered on the software device and compared with
// expected pixels (computed here) and with golden images.

#include <array>

#include "tests/render/vk/vk_harness.h"

namespace orvex::render::vk::test {
namespace {

class Scenes : public VulkanTest {};

using Look = ListBuilder::Look;

// Writes a width x height non-twiddled 16-bit texture at `address`, texel (x, y) from `texel`.
template <class F>
u32 write_texture16(std::vector<u8>& vram, u32 address, u32 format, u32 width, u32 height, F texel) {
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x) {
            u32 t = texel(x, y);
            vram[address + 2 * (y * width + x)] = u8(t);
            vram[address + 2 * (y * width + x) + 1] = u8(t >> 8);
        }
    return (address / 8) | 1u << 26 | format << 27;  // scan order (not twiddled)
}

float unit(u32 byte) { return float(byte) / 255.0f; }

TEST_F(Scenes, OpaqueDepthOrderZWriteAndGouraud) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    Look plain;
    b.rect(kListOpaque, plain, 0, 0, 640, 480, 0.01f, argb(255, 40, 40, 40));
    // Green is nearer (larger z) and drawn first: red, drawn later, stays behind it.
    b.rect(kListOpaque, plain, 240, 160, 560, 400, 2.0f, argb(255, 0, 255, 0));
    b.rect(kListOpaque, plain, 80, 80, 400, 320, 1.0f, argb(255, 255, 0, 0));
    // Z write disabled: a later, farther polygon still covers it.
    Look no_write;
    no_write.isp = isp(kGreaterEqual, 0, true);
    b.rect(kListOpaque, no_write, 40, 360, 200, 460, 3.0f, argb(255, 255, 255, 0));
    b.rect(kListOpaque, plain, 120, 400, 280, 470, 2.5f, argb(255, 0, 0, 255));
    // A Gouraud triangle.
    b.header(kListOpaque, plain);
    b.vertex(plain, false, 440, 20, 1.0f, argb(255, 255, 0, 0));
    b.vertex(plain, false, 600, 20, 1.0f, argb(255, 0, 255, 0));
    b.vertex(plain, true, 520, 140, 1.0f, argb(255, 0, 0, 255));
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    EXPECT_EQ(h.at(px, 5, 5), 0xff282828u);
    EXPECT_EQ(h.at(px, 40, 40), 0xff0000ffu);    // red alone
    EXPECT_EQ(h.at(px, 80, 60), 0xff00ff00u);    // overlap: green in front
    EXPECT_EQ(h.at(px, 40, 105), 0xffff0000u);   // blue over the yellow that wrote no depth
    EXPECT_EQ(h.at(px, 15, 95), 0xff00ffffu);    // yellow outside the blue
    expect_golden("opaque", px, 160, 120);
}

TEST_F(Scenes, CullingModes) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    for (u32 cull = 0; cull < 4; ++cull) {
        Look look;
        look.isp = isp(kGreaterEqual, cull);
        b.rect(kListOpaque, look, float(cull) * 160, 0, float(cull) * 160 + 120, 120, 1.0f, argb(255, 255, 255, 255));
        // The same rectangle wound the other way (mirrored in x).
        b.rect(kListOpaque, look, float(cull) * 160 + 120, 200, float(cull) * 160, 320, 1.0f, argb(255, 255, 255, 255));
    }
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    // None and "cull if small" draw both; mode 2 culls one winding, mode 3 the other.
    const bool seen_top[4] = {true, true, false, true};
    const bool seen_bottom[4] = {true, true, true, false};
    for (u32 cull = 0; cull < 4; ++cull) {
        EXPECT_EQ(h.at(px, cull * 40 + 15, 15) == 0xffffffffu, seen_top[cull]) << "cull " << cull;
        EXPECT_EQ(h.at(px, cull * 40 + 15, 65) == 0xffffffffu, seen_bottom[cull]) << "cull " << cull;
    }
}

TEST_F(Scenes, PunchThroughDiscardsBelowTheAlphaReference) {
    Harness h;
    ASSERT_TRUE(h.start());
    // 8 x 8 ARGB4444: alpha 0 on a checker, and a column of alpha 7/15 on the right.
    u32 tcw = write_texture16(h.vram, 0x1000, 2, 8, 8, [](u32 x, u32 y) -> u32 {
        if (x == 7) return 0x7f00;  // red, alpha 7/15
        return (x + y) % 2 ? 0x0fff : 0xffff;
    });
    h.geometry.alpha_ref = 0.5f;
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 640, 480, 0.5f, argb(255, 0, 0, 255));
    b.end_list();
    Look pt;
    pt.textured = true;
    pt.tcw = tcw;
    pt.tsp.shading = 0;  // decal
    b.rect(kListPunchThrough, pt, 0, 0, 640, 480, 1.0f, argb(255, 255, 255, 255));
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    // Texel (x, y) covers target pixels 20x .. 20x+19, 15y .. 15y+14.
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x) {
            u32 p = h.at(px, x * 20 + 10, y * 15 + 7);
            bool kept = x != 7 && (x + y) % 2 == 0;
            EXPECT_EQ(p, kept ? 0xffffffffu : 0xffff0000u) << x << "," << y;
        }
    expect_golden("punch_through", px, 160, 120);
}

// src over dst with source alpha, per channel.
std::array<float, 4> over(std::array<float, 4> src, std::array<float, 4> dst) {
    std::array<float, 4> out;
    for (int c = 0; c < 4; ++c) out[c] = src[c] * src[3] + dst[c] * (1 - src[3]);
    return out;
}
u32 pixel(std::array<float, 4> c) { return rgba(c[0], c[1], c[2], c[3]); }

Look alpha_blend() {
    Look t;
    t.tsp.src = 4;
    t.tsp.dst = 5;
    t.tsp.use_alpha = true;
    return t;
}

TEST_F(Scenes, TranslucentPolygonsAreSortedBackToFront) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 640, 480, 0.1f, argb(255, 128, 128, 128));
    b.end_list();
    // Submitted nearest first; drawn farthest first.
    b.rect(kListTranslucent, alpha_blend(), 200, 100, 600, 400, 3.0f, argb(128, 0, 0, 255));
    b.rect(kListTranslucent, alpha_blend(), 40, 40, 440, 340, 1.0f, argb(128, 255, 0, 0));
    b.rect(kListTranslucent, alpha_blend(), 120, 160, 520, 460, 2.0f, argb(128, 0, 255, 0));
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    const float a = unit(128), g = unit(128);
    std::array<float, 4> bg{g, g, g, 1};
    auto red = over({1, 0, 0, a}, bg);
    auto red_green = over({0, 1, 0, a}, red);
    auto all = over({0, 0, 1, a}, red_green);
    EXPECT_LE(channel_distance(h.at(px, 20, 20), pixel(red)), 2u);
    EXPECT_LE(channel_distance(h.at(px, 40, 60), pixel(red_green)), 2u);
    EXPECT_LE(channel_distance(h.at(px, 80, 70), pixel(all)), 2u);
    expect_golden("translucent_sorted", px, 160, 120);
}

// Two translucent quads that cross in depth halfway across.
Frame crossing_quads() {
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 640, 480, 0.1f, argb(255, 64, 64, 64));
    // An opaque bar nearer than both on the right edge: translucency behind it is hidden.
    b.rect(kListOpaque, {}, 560, 0, 640, 480, 10.0f, argb(255, 255, 255, 255));
    b.end_list();
    // Red: far on the left, near on the right. Blue: the opposite.
    b.rect_z(kListTranslucent, alpha_blend(), 40, 80, 600, 400, {1.0f, 1.0f, 3.0f, 3.0f}, argb(160, 255, 0, 0));
    b.rect_z(kListTranslucent, alpha_blend(), 40, 80, 600, 400, {3.0f, 3.0f, 1.0f, 1.0f}, argb(160, 0, 0, 255));
    b.end_list();
    return b.frame();
}

TEST_F(Scenes, SwitchesAreReadOnEveryRender) {
    // The renderer exists before the variables are set: each render follows what they say now.
    Harness h;
    ASSERT_TRUE(h.start());
    const float a = unit(160), g = unit(64);
    std::array<float, 4> bg{g, g, g, 1};
    auto blue_on_top = over({0, 0, 1, a}, over({1, 0, 0, a}, bg));
    auto red_on_top = over({1, 0, 0, a}, over({0, 0, 1, a}, bg));
    std::vector<u32> peeled;
    std::string said;
    {
        ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "4");
        ScopedEnv debug("TAVUN_DRAW_DEBUG", "1");
        testing::internal::CaptureStderr();
        peeled = h.render(crossing_quads());
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_LE(channel_distance(h.at(peeled, 20, 60), pixel(blue_on_top)), 2u);
    EXPECT_LE(channel_distance(h.at(peeled, 130, 60), pixel(red_on_top)), 2u);
    EXPECT_NE(said.find("draw mode=1 "), std::string::npos) << said;  // the peeling base pass

    // Unset again: plain sorting, no debug line.
    testing::internal::CaptureStderr();
    std::vector<u32> sorted = h.render(crossing_quads());
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("draw mode="), std::string::npos) << said;
    const bool left_ok = channel_distance(h.at(sorted, 20, 60), pixel(blue_on_top)) <= 2;
    const bool right_ok = channel_distance(h.at(sorted, 130, 60), pixel(red_on_top)) <= 2;
    EXPECT_NE(left_ok, right_ok);
}

TEST_F(Scenes, DepthPeelingCompositesCrossingPolygonsPerPixel) {
    ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "4");
    Harness h;
    ASSERT_TRUE(h.start());
    std::vector<u32> px = h.render(crossing_quads());
    const float a = unit(160), g = unit(64);
    std::array<float, 4> bg{g, g, g, 1};
    auto blue_on_top = over({0, 0, 1, a}, over({1, 0, 0, a}, bg));
    auto red_on_top = over({1, 0, 0, a}, over({0, 0, 1, a}, bg));
    EXPECT_LE(channel_distance(h.at(px, 20, 60), pixel(blue_on_top)), 2u);   // left: blue nearer
    EXPECT_LE(channel_distance(h.at(px, 130, 60), pixel(red_on_top)), 2u);   // right: red nearer
    EXPECT_EQ(h.at(px, 150, 60), 0xffffffffu);                              // behind the opaque bar
    expect_golden("translucent_peeled", px, 160, 120);

    // Sorting alone cannot get both sides right: one side differs.
    unsetenv("TAVUN_TRANSLUCENT_PEEL");
    std::vector<u32> sorted = h.render(crossing_quads());
    const bool left_ok = channel_distance(h.at(sorted, 20, 60), pixel(blue_on_top)) <= 2;
    const bool right_ok = channel_distance(h.at(sorted, 130, 60), pixel(red_on_top)) <= 2;
    EXPECT_NE(left_ok, right_ok);
}

TEST_F(Scenes, PeelSettingNegativeDropsTranslucencyAndLargeValuesStopAtSixteen) {
    Harness h;
    ASSERT_TRUE(h.start());
    std::vector<u32> none, four, forty;
    {
        ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "-1");
        none = h.render(crossing_quads());
    }
    {
        ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "4");
        four = h.render(crossing_quads());
    }
    {
        ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "40");
        forty = h.render(crossing_quads());
    }
    EXPECT_EQ(h.at(none, 20, 60), 0xff404040u);
    EXPECT_EQ(four, forty);
}

TEST_F(Scenes, TextureShadingModesAndOffsetColour) {
    Harness h;
    ASSERT_TRUE(h.start());
    // ARGB4444 uniform texel: alpha 8, red 12, green 6, blue 3 (of 15).
    u32 tcw = write_texture16(h.vram, 0x2000, 2, 8, 8, [](u32, u32) { return 0x8c63u; });
    const std::array<float, 4> t{12 / 15.0f, 6 / 15.0f, 3 / 15.0f, 8 / 15.0f};
    const u32 base_word = argb(128, 128, 255, 64);
    const std::array<float, 4> base{unit(128), 1.0f, unit(64), unit(128)};
    ListBuilder b;
    struct Case {
        u32 shading;
        bool ignore_alpha;
        bool offset;
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, false},
                          {3, true, false},  {1, false, true}};
    for (u32 i = 0; i < 6; ++i) {
        Look look;
        look.textured = true;
        look.tcw = tcw;
        look.offset = cases[i].offset;
        look.tsp.shading = cases[i].shading;
        look.tsp.ignore_texture_alpha = cases[i].ignore_alpha;
        look.tsp.use_alpha = true;
        float x = float(i % 3) * 200 + 20, y = float(i / 3) * 240 + 20;
        b.rect(kListOpaque, look, x, y, x + 180, y + 200, 1.0f, base_word, argb(0, 51, 26, 0));
    }
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    for (u32 i = 0; i < 6; ++i) {
        std::array<float, 4> tex = t;
        if (cases[i].ignore_alpha) tex[3] = 1;
        std::array<float, 4> c;
        switch (cases[i].shading) {
        case 0: c = tex; break;
        case 1: c = {tex[0] * base[0], tex[1] * base[1], tex[2] * base[2], tex[3]}; break;
        case 2:
            for (int k = 0; k < 3; ++k) c[k] = base[k] * (1 - tex[3]) + tex[k] * tex[3];
            c[3] = base[3];
            break;
        default: c = {tex[0] * base[0], tex[1] * base[1], tex[2] * base[2], tex[3] * base[3]};
        }
        if (cases[i].offset) {
            c[0] += unit(51);
            c[1] += unit(26);
        }
        u32 x = (i % 3) * 50 + 27, y = (i / 3) * 60 + 30;
        EXPECT_LE(channel_distance(h.at(px, x, y), pixel(c)), 2u) << "case " << i;
    }
    expect_golden("texture_shading", px, 160, 120);
}

TEST_F(Scenes, TexturedTilingFilteringAndUntexturedFallback) {
    Harness h;
    ASSERT_TRUE(h.start());
    // An 8 x 8 RGB565 gradient, twiddled, and a 16 x 8 ARGB1555 pattern in scan order.
    u32 twiddled_tcw = (0x3000 / 8) | 1u << 27;
    for (u32 i = 0; i < 64; ++i) {
        u32 t = (i * 4 & 0x1f) << 11 | (i & 0x3f) << 5 | (31 - i / 2);
        h.vram[0x3000 + 2 * i] = u8(t);
        h.vram[0x3000 + 2 * i + 1] = u8(t >> 8);
    }
    u32 stripes_tcw = write_texture16(h.vram, 0x4000, 0, 16, 8, [](u32 x, u32 y) -> u32 {
        return ((x / 2 + y / 2) % 2) ? 0xfc00 : 0x83e0;  // red or green, alpha set
    });
    ListBuilder b;
    Look twiddled;
    twiddled.textured = true;
    twiddled.tcw = twiddled_tcw;
    b.rect(kListOpaque, twiddled, 0, 0, 300, 220, 1.0f, argb(255, 255, 255, 255));
    Look tiled = twiddled;
    tiled.tcw = stripes_tcw;
    tiled.tsp.u_size = 1;  // 16 wide
    b.rect(kListOpaque, tiled, 320, 0, 640, 220, 1.0f, argb(255, 255, 255, 255), 0, 0, 0, 3, 2);
    Look mirrored = tiled;
    mirrored.tsp.flip_uv = 3;
    mirrored.tsp.filter = 1;
    b.rect(kListOpaque, mirrored, 320, 240, 640, 480, 1.0f, argb(255, 255, 255, 255), 0, 0, 0, 3, 2);
    Look clamped = tiled;
    clamped.tsp.clamp_uv = 3;
    b.rect(kListOpaque, clamped, 0, 240, 150, 480, 1.0f, argb(255, 255, 255, 255), 0, -1, -1, 2, 2);
    // A texture the cache cannot describe (reserved format): drawn with its vertex colour.
    Look broken = twiddled;
    broken.tcw = 7u << 27;
    b.rect(kListOpaque, broken, 160, 240, 300, 480, 1.0f, argb(255, 0, 200, 200));
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    EXPECT_EQ(h.at(px, 57, 90), rgba(0, unit(200), unit(200), 1));
    // Clamped: left of u = 0 repeats the first column (red-or-green), never black.
    EXPECT_NE(h.at(px, 2, 62) & 0xffffff, 0u);
    EXPECT_EQ(h.renderer.textures.failed, 1u);
    expect_golden("texture_tiling", px, 160, 120);
}

// Blend factor of one channel (0-2 colour, 3 alpha), PowerVR code.
float factor(u32 code, bool source, const std::array<float, 4>& src, const std::array<float, 4>& dst, int c) {
    switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 2: return source ? dst[c] : src[c];
    case 3: return source ? 1 - dst[c] : 1 - src[c];
    case 4: return src[3];
    case 5: return 1 - src[3];
    case 6: return dst[3];
    default: return 1 - dst[3];
    }
}

TEST_F(Scenes, EveryBlendCodePair) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    Look background;
    background.tsp.use_alpha = true;  // the opaque pass writes this alpha as is
    b.rect(kListOpaque, background, 0, 0, 640, 480, 0.1f, argb(191, 51, 102, 153));
    b.end_list();
    for (u32 src = 0; src < 8; ++src)
        for (u32 dst = 0; dst < 8; ++dst) {
            Look look;
            look.tsp.src = src;
            look.tsp.dst = dst;
            look.tsp.use_alpha = true;
            float x = float(dst) * 80 + 10, y = float(src) * 60 + 8;
            b.rect(kListTranslucent, look, x, y, x + 60, y + 44, 1.0f, argb(102, 204, 153, 51));
        }
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    const std::array<float, 4> s{unit(204), unit(153), unit(51), unit(102)};
    const std::array<float, 4> d{unit(51), unit(102), unit(153), unit(191)};
    for (u32 src = 0; src < 8; ++src)
        for (u32 dst = 0; dst < 8; ++dst) {
            std::array<float, 4> out;
            for (int c = 0; c < 4; ++c)
                out[c] = s[c] * factor(src, true, s, d, c) + d[c] * factor(dst, false, s, d, c);
            u32 got = h.at(px, dst * 20 + 10, src * 15 + 7);
            EXPECT_LE(channel_distance(got, pixel(out)), 2u) << "src " << src << " dst " << dst;
        }
    expect_golden("blend_codes", px, 160, 120);
}

TEST_F(Scenes, ClippingAtTheTargetEdgesAndExtremeDepths) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    b.rect(kListOpaque, {}, -200, -100, 200, 200, 1.0f, argb(255, 255, 0, 0));     // off the top left
    b.rect(kListOpaque, {}, 500, 380, 900, 700, 1.0f, argb(255, 0, 255, 0));       // off the bottom right
    b.rect(kListOpaque, {}, -1e5f, 220, 1e5f, 260, 1.0f, argb(255, 0, 0, 255));   // far beyond both sides
    // Extreme depths: a huge 1/w (depth clamped to 1) in front of a tiny one.
    b.rect(kListOpaque, {}, 300, 20, 460, 180, 1e-9f, argb(255, 255, 255, 0));
    b.rect(kListOpaque, {}, 380, 100, 540, 200, 1e9f, argb(255, 255, 0, 255));
    b.end_list();
    std::vector<u32> px = h.render(b.frame());
    EXPECT_EQ(h.at(px, 0, 0), 0xff0000ffu);
    EXPECT_EQ(h.at(px, 159, 119), 0xff00ff00u);
    EXPECT_EQ(h.at(px, 0, 60), 0xffff0000u);
    EXPECT_EQ(h.at(px, 159, 60), 0xffff0000u);
    EXPECT_EQ(h.at(px, 80, 10), 0xff00ffffu);  // the tiny-z polygon alone
    EXPECT_EQ(h.at(px, 110, 35), 0xffff00ffu);  // the near one wins where they overlap
    expect_golden("clipping", px, 160, 120);
}

TEST_F(Scenes, SplitTranslucentQuadsKeepTheirLookAndSortPieceByPiece) {
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 640, 480, 0.1f, argb(255, 20, 40, 60));
    b.end_list();
    // A slanted quad (depth affine over it, so the strip's two triangles and the sub-quads agree)
    // and a flat square halfway in depth.
    b.rect_z(kListTranslucent, alpha_blend(), 40, 40, 600, 440, {1.0f, 2.0f, 3.0f, 4.0f}, argb(128, 255, 128, 0));
    b.rect_z(kListTranslucent, alpha_blend(), 200, 100, 400, 300, {2.5f, 2.5f, 2.5f, 2.5f}, argb(128, 0, 0, 255));
    b.end_list();
    Frame frame = b.frame();
    std::vector<u32> whole = h.render(frame);
    std::vector<u32> split;
    {
        ScopedEnv env("TAVUN_TRANSLUCENT_SPLIT", "4");
        split = h.render(frame);
    }
    // Outside the square the pieces draw what the whole quad drew.
    size_t off = 0, compared = 0;
    for (u32 y = 0; y < 120; ++y)
        for (u32 x = 0; x < 160; ++x) {
            if (x >= 49 && x <= 101 && y >= 24 && y <= 76) continue;
            ++compared;
            if (channel_distance(h.at(whole, x, y), h.at(split, x, y)) > 2) ++off;
        }
    EXPECT_LE(off, compared / 100);
    // Where the slanted quad lies behind the square, only the split pieces draw it first.
    const float a = unit(128);
    std::array<float, 4> bg{unit(20), unit(40), unit(60), 1};
    auto blue_on_top = pixel(over({0, 0, 1, a}, over({1, unit(128), 0, a}, bg)));
    auto orange_on_top = pixel(over({1, unit(128), 0, a}, over({0, 0, 1, a}, bg)));
    EXPECT_LE(channel_distance(h.at(split, 55, 30), blue_on_top), 2u);
    EXPECT_LE(channel_distance(h.at(whole, 55, 30), orange_on_top), 2u);
    EXPECT_LE(channel_distance(h.at(split, 95, 70), orange_on_top), 2u);
}

}  // namespace
}  // namespace orvex::render::vk::test

namespace orvex::render::vk::test {
namespace {

TEST_F(Scenes, EmptyFramesDrawNothingEvenWhenPeeling) {
    ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "3");
    Harness h;
    ASSERT_TRUE(h.start());
    std::vector<u32> px = h.render(Frame{});
    for (u32 p : px) ASSERT_EQ(p, 0xff000000u);
}

TEST_F(Scenes, DrawDebugLineCountsTheTranslucentList) {
    ScopedEnv debug("TAVUN_DRAW_DEBUG", "1");
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 64, 64, 1.0f, argb(255, 255, 0, 0));
    b.end_list();
    ListBuilder::Look use_alpha;
    use_alpha.tsp.src = 4;
    use_alpha.tsp.dst = 5;
    use_alpha.tsp.use_alpha = true;
    ListBuilder::Look opaque_blend = use_alpha;
    opaque_blend.tsp.use_alpha = false;
    ListBuilder::Look additive;
    additive.tsp.src = 1;
    additive.tsp.dst = 1;
    b.rect(kListTranslucent, use_alpha, 0, 0, 64, 64, 2.0f, argb(128, 0, 0, 255));
    b.rect(kListTranslucent, opaque_blend, 0, 0, 64, 64, 3.0f, argb(128, 0, 0, 255));
    b.rect(kListTranslucent, additive, 0, 0, 64, 64, 4.0f, argb(128, 0, 0, 255));
    b.end_list();
    Frame frame = b.frame();
    testing::internal::CaptureStderr();
    h.render(frame);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("draw mode=0 items=4 translucent=3 opaque=1 use_alpha=1 opaque_blend=1 one_src=1\n"),
              std::string::npos)
        << said;
}

}  // namespace
}  // namespace orvex::render::vk::test

namespace orvex::render::vk::test {
namespace {

TEST_F(Scenes, OverlapStatisticsCountOverlappingAndCrossingPairs) {
    ScopedEnv overlap("TAVUN_TRANSLUCENT_OVERLAP", "1");
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    ListBuilder::Look t;
    t.tsp.src = 4;
    t.tsp.dst = 5;
    t.tsp.use_alpha = true;
    // A and B overlap and interleave in depth; C overlaps B only, in front of it; D touches no one.
    // (Depths stay below 1: an item's depth range always reaches down to 1 at least.)
    b.rect_z(kListTranslucent, t, 0, 0, 200, 200, {0.1f, 0.1f, 0.3f, 0.3f}, argb(128, 255, 0, 0));
    b.rect_z(kListTranslucent, t, 100, 100, 300, 300, {0.2f, 0.2f, 0.25f, 0.25f}, argb(128, 0, 255, 0));
    b.rect(kListTranslucent, t, 250, 250, 350, 350, 0.5f, argb(128, 0, 0, 255));
    b.rect(kListTranslucent, t, 500, 0, 600, 100, 0.1f, argb(128, 0, 0, 255));
    b.end_list();
    const OverlapStats before = translucent_overlap_stats();
    h.render(b.frame());
    const OverlapStats& after = translucent_overlap_stats();
    EXPECT_EQ(after.frames - before.frames, 1u);
    EXPECT_EQ(after.pairs - before.pairs, 2u);
    EXPECT_EQ(after.crossing - before.crossing, 1u);
    EXPECT_EQ(after.frames_with - before.frames_with, 1u);
    EXPECT_EQ(after.skipped - before.skipped, 0u);
}

}  // namespace
}  // namespace orvex::render::vk::test
