#include "render/background.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "render/pvr_regs.h"
#include "runtime/dc_memory.h"

namespace orvex::render {
namespace {

// Video memory with a background tag written through the 32-bit view.
struct Scene {
    std::vector<u8> vram = std::vector<u8>(8u << 20, 0);
    u32 regs[2048] = {};
    u32 next = 0;  // 32-bit view address of the next word

    void put(u32 address, u32 w) { std::memcpy(&vram[mem::DcMemory::vram_map32(address)], &w, 4); }
    void word(u32 w) { put(next, w), next += 4; }
    void f32(float f) { word(std::bit_cast<u32>(f)); }

    // Points the tag register at a tag (param base + 4 * bits 3-23) and starts writing there.
    void tag(u32 param_base, u32 word_index, u32 skip, u32 offset, bool shadow, float depth) {
        regs[reg::kParamBase] = param_base;
        regs[reg::kBackgroundTag] = word_index << 3 | skip << 24 | offset | (shadow ? 1u << 27 : 0);
        regs[reg::kBackgroundDepth] = std::bit_cast<u32>(depth);
        next = (param_base & 0x700000) + 4 * word_index;
    }
};

constexpr u32 kTexture = 1u << 25, kOffset = 1u << 24, kGouraud = 1u << 23, kUv16 = 1u << 22;

TEST(Background, UntexturedPlaneSpansPastTheScreen) {
    Scene s;
    s.tag(0x100000, 0x40, 1, 0, false, 0.5f);  // one word past x, y, z: the colour
    s.word(kGouraud | 0x1234), s.word(0x55), s.word(0x66);  // ISP, TSP, TCW
    for (int i = 0; i < 3; ++i) {
        s.f32(float(i)), s.f32(float(10 * i)), s.f32(123.0f);
        s.word(0xff000000u + u32(i));
    }
    Frame f;
    f.polygons[kListOpaque].push_back(Polygon{});  // the background goes in front of this
    f.vertices.resize(2);
    ASSERT_TRUE(add_background(f, s.regs, s.vram.data(), s.vram.size()));

    ASSERT_EQ(f.vertices.size(), 6u);
    const float z = 0.5f - 0.000001f;
    const struct {
        float x, y;
        u32 color;
    } corners[4] = {{-256, 0, 0xff000000}, {896, 0, 0xff000001}, {-256, 480, 0xff000002},
                    {896, 480, 0xff000002}};
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = f.vertices[2 + i];
        EXPECT_EQ(v.x, corners[i].x);
        EXPECT_EQ(v.y, corners[i].y);
        EXPECT_EQ(v.z, z);
        EXPECT_EQ(v.base_color, corners[i].color);
        EXPECT_EQ(v.offset_color, 0u);
        EXPECT_EQ(v.u, 0);
    }
    ASSERT_EQ(f.polygons[kListOpaque].size(), 2u);
    const Polygon& p = f.polygons[kListOpaque][0];
    EXPECT_EQ(p.first_vertex, 2u);
    EXPECT_EQ(p.vertex_count, 4u);
    EXPECT_EQ(p.pcw, 2u);  // Gouraud
    EXPECT_EQ(p.isp, 0xe0000000u | kGouraud | 0x1234);
    EXPECT_EQ(p.tsp, 0x55u);
    EXPECT_EQ(p.tcw, 0x66u);
    EXPECT_EQ(p.tsp1, 0xffffffffu);
    EXPECT_EQ(p.tcw1, 0xffffffffu);
    EXPECT_EQ(p.user_clip, 0u);
}

TEST(Background, TexturedPlaneWidensItsTextureCoordinates) {
    Scene s;
    s.tag(0, 0x10, 4, 0, false, 1.0f);  // u, v, base and offset colour
    s.word(kTexture | kOffset | 0xf0000000), s.word(1), s.word(2);
    // V0 (0, 0, u 0), V1 (640, 0, u 1), V2 (640, 480, u 0.5): V2.x equals V1.x, so V2 takes V0's
    // x and u.
    const float xs[3] = {0, 640, 640}, ys[3] = {0, 0, 480}, us[3] = {0, 1, 0.5f};
    for (int i = 0; i < 3; ++i) {
        s.f32(xs[i]), s.f32(ys[i]), s.f32(7), s.f32(us[i]), s.f32(0.25f * float(i));
        s.word(0x11111111u * u32(i + 1)), s.word(0x01020304u * u32(i + 1));
    }
    Frame f;
    ASSERT_TRUE(add_background(f, s.regs, s.vram.data(), s.vram.size()));
    ASSERT_EQ(f.vertices.size(), 4u);
    const float du = 1.0f * 0.4f;
    const struct {
        float x, y, u, v;
        u32 base, offset;
    } want[4] = {{-256, 0, 0 - du, 0, 0x11111111, 0x01020304},
                 {896, 0, 1 + du, 0.25f, 0x22222222, 0x02040608},
                 {-256, 480, 0 - du, 0.5f, 0x33333333, 0x0306090c},
                 {896, 480, 1 + du, 0.5f, 0x33333333, 0x0306090c}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vertex& v = f.vertices[i];
        EXPECT_EQ(v.x, want[i].x);
        EXPECT_EQ(v.y, want[i].y);
        EXPECT_EQ(v.u, want[i].u);
        EXPECT_EQ(v.v, want[i].v);
        EXPECT_EQ(v.base_color, want[i].base);
        EXPECT_EQ(v.offset_color, want[i].offset);
        EXPECT_EQ(v.z, 1.0f - 0.000001f);
    }
    EXPECT_EQ(f.polygons[kListOpaque][0].pcw, 0xcu);
    EXPECT_EQ(f.polygons[kListOpaque][0].isp, 0xe0000000u | kTexture | kOffset);
    EXPECT_EQ(f.z_min, 1.0f - 0.000001f);
}

TEST(Background, PackedUvSkipShadowAndTagOffset) {
    // skip 2 with the shadow bit and ISP_FEED_CFG bit 8: stride 12 + 4 * (2 + 2) = 28 bytes; tag
    // offset 1 starts one stride past the first vertex.
    Scene s;
    s.tag(0x200000, 0x100, 2, 1, true, 0.0f);
    s.regs[reg::kIspFeedCfg] = 0x100;
    const u32 base = s.next;
    s.word(kTexture | kUv16), s.word(3), s.word(4);
    for (int i = 0; i < 4; ++i) {
        s.next = base + 12 + 28 * u32(i);
        s.f32(100.0f * float(i)), s.f32(50), s.f32(1);
        s.word(0x3f800000u | (i == 1 ? 0x4000u : 0u));  // 16-bit UV: u low half, v high half
        s.word(0xff00ff00u + u32(i));
    }
    Frame f;
    ASSERT_TRUE(add_background(f, s.regs, s.vram.data(), s.vram.size()));
    ASSERT_EQ(f.vertices.size(), 4u);
    // Vertices 1, 2, 3 are read: u of vertex 1 is 2.0 (0x4000 << 16), of the others 0.
    EXPECT_EQ(f.vertices[0].x, 100.0f - 256);
    EXPECT_EQ(f.vertices[0].base_color, 0xff00ff01u);
    EXPECT_EQ(f.vertices[0].v, 1.0f);
    EXPECT_EQ(f.vertices[1].x, 200.0f + 256);
    const float du = (0.0f - 2.0f) * 0.4f;
    EXPECT_EQ(f.vertices[0].u, 2.0f - du);
    EXPECT_EQ(f.vertices[1].u, 0.0f + du);
    EXPECT_EQ(f.vertices[2].x, 300.0f - 256);
    EXPECT_EQ(f.vertices[3].x, f.vertices[1].x);
    EXPECT_EQ(f.vertices[3].base_color, 0xff00ff03u);
    EXPECT_EQ(f.vertices[0].z, 0.00000000001f);  // depth 0 is raised to 1e-11
    EXPECT_EQ(f.polygons[kListOpaque][0].pcw, 0x89u);  // shadow, texture, 16-bit UV
}

TEST(Background, EmptyTagOrMissingInputAddsNothing) {
    Scene s;
    s.tag(0, 0x10, 0, 0, false, 1.0f);
    Frame f;
    f.vertices.resize(1);
    EXPECT_FALSE(add_background(f, s.regs, s.vram.data(), s.vram.size()));
    s.word(0), s.word(0), s.word(1);
    EXPECT_FALSE(add_background(f, nullptr, s.vram.data(), s.vram.size()));
    EXPECT_FALSE(add_background(f, s.regs, nullptr, s.vram.size()));
    EXPECT_FALSE(add_background(f, s.regs, s.vram.data(), 0));
    EXPECT_EQ(f.vertices.size(), 1u);
    EXPECT_EQ(f.polygon_count(), 0u);
    EXPECT_TRUE(add_background(f, s.regs, s.vram.data(), s.vram.size()));
}

TEST(Background, ReadsPastTheGivenMemoryAreZero) {
    // A tag in the last words of a small memory: its vertices lie past the end and read as 0.
    // (32-bit view addresses 0xff4-0xffc map to bytes 0x1fe8-0x1ffc; 0x1000 maps to 0x2000.)
    Scene s;
    s.tag(0, 0x3fd, 0, 0, false, 2.0f);  // 32-bit address 0xff4 -> byte offset 0x1fe8
    s.word(kTexture), s.word(1), s.word(2);
    Frame f;
    ASSERT_TRUE(add_background(f, s.regs, s.vram.data(), 0x2000));
    ASSERT_EQ(f.vertices.size(), 4u);
    EXPECT_EQ(f.vertices[0].base_color, 0u);
    EXPECT_EQ(f.vertices[0].u, 0.0f);
    EXPECT_EQ(f.vertices[0].x, -256.0f);
}

}  // namespace
}  // namespace orvex::render
