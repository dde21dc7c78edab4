// The sprite chain: the gate, the calls of a frame, the copies' places, sizes and depths on the
// moving point's line, and the opacity chosen from camera_x through the breakpoints.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "gen/records/stage_effects.h"
#include "gen/records/stage_globals.h"
#include "gen/tavun_part_07/sprite_chain.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage_effects;

constexpr u32 kSetChoice = 0x8c01306a;
constexpr u32 kFilter = 0x8c010516;
constexpr u32 kBind = 0x8c01307c;
constexpr u32 kStrip = 0x8c0932d8;
constexpr u32 kCameraX = 0x8c27caa8, kViewTop = 0x8c27cab4, kViewLeft = 0x8c27cab8;

struct Vertex {
    float x, y, z, u, v;
    u32 colour, offset;
};
using Sprite = std::array<Vertex, 4>;

class SpriteChain : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        const float positions[7] = {0.0f, 1.0f, 0.5f, 0.25f, 0.75f, 0.125f, 2.0f};
        const float scales[7] = {1.0f, 0.5f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f};
        for (u32 j = 0; j < 7; ++j) {
            mem.put_float(kChainData + kCopyPosition + 4 * j, positions[j]);
            mem.put_float(kChainData + kCopyScale + 4 * j, scales[j]);
            mem.put32(kChainTexture + 4 * j, j % 4);
        }
        const float sizes[4][2] = {{33, 17}, {16, 8}, {10, 6}, {20, 12}};
        for (u32 e = 0; e < 4; ++e) {
            mem.put_float(kChainSpriteSize + 16 * e + kSpriteWidth, sizes[e][0]);
            mem.put_float(kChainSpriteSize + 16 * e + kSpriteHeight, sizes[e][1]);
        }
        mem.record(kChainData).word(kStartX, 100).word(kStartY, 50).word(kEndX, 300).word(kEndY, 150)
            .word(kAnchorX, 1000).word(kAnchorY, 600);
        mem.put_float(kPanSpan, 400.0f);
        mem.put_float(kStartDepth, 10.0f);
        mem.put_float(kDepthStep, 0.5f);
        mem.put16(kViewLeft, 200);
        mem.put16(kViewTop, 40);
        set_points({-100, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900},
                   {10, 20, -1, 40, 50, 60, 70, 80, 90, 100, 110});
        mem.put16(kCameraX, 0);
        for (u32 target : {kSetChoice, kFilter, kBind}) stubs.stub(target, returns(1));
        StubResult strip;
        strip.action = [this](sh4::Ctx& c, Memory&) {
            Sprite s;
            std::memcpy(s.data(), mem.get_bytes(c.r[4], sizeof(Sprite)).data(), sizeof(Sprite));
            sprites.push_back(s);
        };
        stubs.stub(kStrip, strip);
    }
    void set_points(std::array<s16, 11> xs, std::array<s16, 11> values) {
        for (u32 i = 0; i < 11; ++i) {
            mem.put16(kChainData + kAlphaPoints + 4 * i, u16(xs[i]));
            mem.put16(kChainData + kAlphaPoints + 4 * i + 2, u16(values[i]));
        }
    }
    std::vector<Sprite> sprites;
};

TEST_F(SpriteChain, FrozenStageDrawsNothing) {
    mem.put16(stage::kFlags, stage::kFlagStageHidden);
    ASSERT_TRUE(run(fn_8c089194));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(SpriteChain, CallsOfAFrame) {
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c089194));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(stubs.calls.size(), 2u + 2 * 7);
    EXPECT_EQ(stubs.calls[0].target, kSetChoice);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c12a930u);
    EXPECT_EQ(stubs.calls[1].target, kFilter);
    EXPECT_EQ(stubs.calls[1].r[0], 0x2000u);
    for (u32 j = 0; j < 7; ++j) {
        SCOPED_TRACE(j);
        const StubCall& bind = stubs.calls[2 + 2 * j];
        const StubCall& strip = stubs.calls[3 + 2 * j];
        EXPECT_EQ(bind.target, kBind);
        EXPECT_EQ(bind.r[0], j % 4);
        EXPECT_EQ(strip.target, kStrip);
        EXPECT_EQ(strip.r[1], 4u);
        EXPECT_EQ(strip.r[2], 1u);
        EXPECT_EQ(strip.r[3], 0u);
    }
}

TEST_F(SpriteChain, CopiesOnTheLineFromTheAnchor) {
    // view_left 200 of a 400 span: the moving point is (0.5 x 200 + 300, 0.5 x 100 + 90) = (400, 140).
    struct Case {
        u32 copy;
        float left, right, top, bottom;
    };
    const Case cases[] = {
        {0, 984, 1016, 592, 608},  // on the anchor; 33 x 17 leaves a sprite one pixel narrower
        {1, 396, 404, 138, 142},   // on the moving point, half of 16 x 8
        {2, 693, 707, 366, 374},   // half way, 1.5 x 10 x 6 = 15 x 9
        {6, -205, -195, -323, -317},  // twice the way: past the moving point
    };
    ASSERT_TRUE(run(fn_8c089194));
    ASSERT_EQ(sprites.size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        const Sprite& s = sprites[c.copy];
        EXPECT_EQ(s[0].x, c.left);
        EXPECT_EQ(s[0].y, c.top);
        EXPECT_EQ(s[1].x, c.left);
        EXPECT_EQ(s[1].y, c.bottom);
        EXPECT_EQ(s[2].x, c.right);
        EXPECT_EQ(s[2].y, c.top);
        EXPECT_EQ(s[3].x, c.right);
        EXPECT_EQ(s[3].y, c.bottom);
    }
    for (u32 j = 0; j < 7; ++j) {
        SCOPED_TRACE(j);
        const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_EQ(sprites[j][k].z, 10.0f + 0.5f * float(j + 1));
            EXPECT_EQ(sprites[j][k].u, uv[k][0]);
            EXPECT_EQ(sprites[j][k].v, uv[k][1]);
            EXPECT_EQ(sprites[j][k].colour, 0x14ffffffu);  // camera_x 0 = x[1]: value[1] = 20
            EXPECT_EQ(sprites[j][k].offset, 0u);
        }
    }
}

TEST_F(SpriteChain, OpacityFromTheBreakpoints) {
    struct Case {
        const char* name;
        s16 camera;
        std::array<s16, 11> values;
        u32 alpha;
    };
    const std::array<s16, 11> plain = {10, 20, -1, 40, 50, 60, 70, 80, 90, 100, 110};
    const Case cases[] = {
        {"on a breakpoint: that entry", 100, plain, 40},  // value[2] is a ramp with s = 1
        {"inside a plain segment", 150, plain, 40},
        {"ramp half way", 50, plain, 30},
        {"ramp result 256 gives alpha 0", 50, {10, 0, -1, 512, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"below x[0]: extrapolated ramp, low byte", -300, {100, -1, 120, 0, 0, 0, 0, 0, 0, 0, 0}, 60},
        {"last segment ramp reads entry 10", 750, {0, 0, 0, 0, 0, 0, 0, 0, 100, -1, 200}, 150},
        {"beyond x[9]: value[9]", 2000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1234, 200}, 0x34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprites.clear();
        set_points({-100, 0, 100, 200, 300, 400, 500, 600, 700, 800, 900}, c.values);
        mem.put16(kCameraX, u16(c.camera));
        ASSERT_TRUE(run(fn_8c089194));
        ASSERT_EQ(sprites.size(), 7u);
        EXPECT_EQ(sprites[0][0].colour, c.alpha << 24 | 0xffffff);
    }
}

}  // namespace
}  // namespace orvex::gen::test
