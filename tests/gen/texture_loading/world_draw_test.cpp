// The world-space drawing helpers: conversion of every element kind in both view modes, the
// primitive each mode calls, the words copied unchanged, and the line helpers' sprite entry.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_08/world_draw.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace world_draw;
using fpu::bits;

constexpr u32 kSrc = 0x8c300000;
constexpr u32 kOpenSprite = 0x8c014888;
constexpr u32 kCloseSprite = 0x8c0148ca;

class WorldDraw : public GuestTest {
protected:
    // The primitive's array as it was at call time (it lives on the helper's stack).
    std::vector<u32> seen;
    void capture(u32 target, u32 words_per_element) {
        StubResult s;
        s.action = [this, words_per_element](sh4::Ctx& c, Memory& m) {
            seen.clear();
            const u32 n = s32(c.r[5]) > 0 ? c.r[5] : 0;
            for (u32 k = 0; k < words_per_element * n; ++k) seen.push_back(m.read32(c.r[4] + 4 * k));
        };
        stubs.stub(target, s);
    }
    void camera(s16 x, s16 y, u8 flag) {
        mem.put16(kCameraX, u16(x));
        mem.put16(kCameraY, u16(y));
        mem.put8(kViewTransformFlag, flag);
    }
    float f(u32 v) const { return fpu::from_bits(v); }
};

TEST_F(WorldDraw, VertexHelpersConvertXAndYOnly) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 size;
        u32 plain, transformed, mirror;
        s16 cam_x, cam_y;
        u8 flag;
    };
    const Case cases[] = {
        {"textured, screen", fn_8c0932d8, 28, 0x8c0135f0, 0x8c0156ec, 0x8c0933d4, 100, -20, 0},
        {"textured, transformed", fn_8c0932d8, 28, 0x8c0135f0, 0x8c0156ec, 0x8c0933d4, 100, -20, 1},
        {"textured, flag 2", fn_8c0932d8, 28, 0x8c0135f0, 0x8c0156ec, 0x8c0933d4, -32768, 7, 2},
        {"colour, screen", fn_8c0937f8, 16, 0x8c013554, 0x8c014d88, 0x8c0938f4, 100, -20, 0},
        {"colour, transformed", fn_8c0937f8, 16, 0x8c013554, 0x8c014d88, 0x8c0938f4, -32768, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        const u32 words = c.size / 4;
        capture(c.plain, words);
        capture(c.transformed, words);
        camera(c.cam_x, c.cam_y, c.flag);
        mem.put_float(c.mirror, 480.0f);
        const u32 count = 3;
        for (u32 i = 0; i < count; ++i) {
            const u32 v = kSrc + c.size * i;
            mem.put_float(v + kX, 150.5f + float(i));
            mem.put_float(v + kY, 30.0f - float(i));
            for (u32 k = 2; k < words; ++k) mem.put32(v + 4 * k, 0xff808000 + 16 * i + k);
        }
        fill_registers();
        ctx.r[4] = kSrc;
        ctx.r[5] = count;
        ctx.r[6] = 0x55;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.target, c.flag ? c.transformed : c.plain);
        EXPECT_EQ(call.r[1], count);
        EXPECT_EQ(call.r[2], 0x55u);
        EXPECT_LT(call.r[0], kStackTop);
        ASSERT_EQ(seen.size(), words * count);
        for (u32 i = 0; i < count; ++i) {
            const float x = 150.5f + float(i) - float(c.cam_x);
            const float y = c.flag ? (float(c.cam_y) + -(30.0f - float(i))) + 480.0f
                                   : (30.0f - float(i)) - float(c.cam_y);
            EXPECT_EQ(seen[words * i], bits(x)) << i;
            EXPECT_EQ(seen[words * i + 1], bits(y)) << i;
            for (u32 k = 2; k < words; ++k) EXPECT_EQ(seen[words * i + k], 0xff808000 + 16 * i + k);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(WorldDraw, CameraAndMirrorExamples) {
    capture(0x8c0135f0, 7);
    camera(100, -20, 0);
    mem.put_words(kSrc, {bits(150.5f), bits(30.0f), bits(5.0f), bits(0.25f), bits(0.75f), 0xff808080, 0});
    ctx.r[4] = kSrc;
    ctx.r[5] = 1;
    ctx.r[6] = 0;
    ASSERT_TRUE(run(fn_8c0932d8));
    EXPECT_EQ(seen, (std::vector<u32>{bits(50.5f), bits(50.0f), bits(5.0f), bits(0.25f), bits(0.75f),
                                      0xff808080, 0}));
    // Mirrored: the two y values add up to K.
    capture(0x8c0156ec, 7);
    camera(100, -20, 1);
    mem.put_float(0x8c0933d4, 480.0f);
    ctx.r[4] = kSrc;
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c0932d8));
    EXPECT_EQ(f(seen[0]), 50.5f);
    EXPECT_EQ(f(seen[1]), 430.0f);
}

TEST_F(WorldDraw, NoElementsStillCallsThePrimitive) {
    capture(0x8c013554, 4);
    camera(0, 0, 0);
    for (u32 n : {0u, 0xffffffffu}) {
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[4] = kSrc;
        ctx.r[5] = n;
        ASSERT_TRUE(run(fn_8c0937f8));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[1], n);
    }
}

TEST_F(WorldDraw, LineHelpersOpenDrawAndClose) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 plain, transformed, mirror;
        u8 flag;
    };
    const Case cases[] = {
        {"segments, screen", fn_8c0934ae, 0x8c014878, 0x8c014c72, 0x8c0935c0, 0},
        {"segments, transformed", fn_8c0934ae, 0x8c014878, 0x8c014c72, 0x8c0935c0, 1},
        {"polyline, screen", fn_8c093654, 0x8c01486c, 0x8c014c2c, 0x8c093764, 0},
        {"polyline, transformed", fn_8c093654, 0x8c01486c, 0x8c014c2c, 0x8c093764, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        capture(c.flag ? c.transformed : c.plain, c.flag ? 3 : 2);
        stubs.stub(c.flag ? c.plain : c.transformed);
        stubs.stub(kOpenSprite);
        stubs.stub(kCloseSprite);
        camera(-8, 16, c.flag);
        mem.put_float(c.mirror, 240.0f);
        mem.put_words(kSrc, {bits(10.0f), bits(20.0f), bits(-4.0f), bits(64.5f), bits(1.0f), bits(2.0f)});
        fill_registers();
        ctx.r[4] = 0x00ff0000;
        ctx.r[5] = 1;
        ctx.r[6] = kSrc;
        ctx.r[7] = 3;
        ctx.fr[4] = 1.0f;
        ctx.fr[5] = 7.5f;
        sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, kOpenSprite);
        EXPECT_EQ(stubs.calls[0].r[0], 0x00ff0000u);
        EXPECT_EQ(stubs.calls[0].r[1], 1u);
        EXPECT_EQ(stubs.calls[0].fr[0], 1.0f);
        const StubCall& draw = stubs.calls[1];
        EXPECT_EQ(draw.target, c.flag ? c.transformed : c.plain);
        EXPECT_EQ(draw.r[1], 3u);
        if (!c.flag) EXPECT_EQ(draw.fr[0], 7.5f);  // the depth as the float argument
        EXPECT_EQ(stubs.calls[2].target, kCloseSprite);
        const float ys[] = {20.0f, 64.5f, 2.0f};
        const float xs[] = {10.0f, -4.0f, 1.0f};
        const u32 words = c.flag ? 3 : 2;
        ASSERT_EQ(seen.size(), 3 * words);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(f(seen[words * i]), xs[i] + 8.0f);
            EXPECT_EQ(f(seen[words * i + 1]), c.flag ? (16.0f + -ys[i]) + 240.0f : ys[i] - 16.0f);
            if (c.flag) EXPECT_EQ(f(seen[words * i + 2]), 7.5f);  // the depth inside each point
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        if (!c.flag) before.fr[4] = 7.5f;  // the screen-space primitive got the depth in fr4
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

}  // namespace
}  // namespace orvex::gen::test
