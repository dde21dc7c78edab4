// Strip drawing: nothing for an empty strip, the quad's corners under the flip bits with 16-bit
// wrap, u and v, the shadow copy's y values per mode, its colour, and the debug header switch.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/sprite_object.h"
#include "gen/records/tile_strip.h"
#include "gen/tavun_part_08/strip_drawing.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace tile_strip;
using fpu::bits;

constexpr u32 kStrip = 0x8c300000;
constexpr u32 kSprite = 0x8c310000;
constexpr u32 kQuad = 0x8c320000;
constexpr u32 kMovmem = 0x8c0fc4f4;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kPalette = 0x8c0124c2;
constexpr u32 kBind = 0x8c01307c;
constexpr u32 kDraw = 0x8c0932d8;
constexpr u32 kAlpha = 0x8c0b7a9c;

class StripDrawing : public GuestTest {
protected:
    std::vector<std::vector<u32>> quads;  // each draw's four vertices at call time
    void SetUp() override {
        GuestTest::SetUp();
        StubResult copy;
        copy.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 k = 0; k < c.r[0]; k += 4) m.write32_at(0, c.r[1] + k, m.read32(c.r[2] + k));
        };
        stubs.stub(kMovmem, copy);
        for (u32 a : {kSelectSet, kPalette, kBind}) stubs.stub(a);
        stubs.stub(kAlpha, returns(0x1c0));  // only the low byte reaches the colour
        StubResult draw;
        draw.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u32> q;
            for (u32 k = 0; k < 28; ++k) q.push_back(m.read32(c.r[4] + 4 * k));
            quads.push_back(q);
        };
        stubs.stub(kDraw, draw);
        for (u32 n = 0; n < 16; ++n) mem.put_float(0x8c1112f4 + 4 * n, float(n + 1) / 16.0f);
        mem.put_float(0x8c08dc40, 16.0f);
        mem.put_float(0x8c35ab30, 0.5f);
        mem.put32(0x8c35ab38, 0);
        mem.put32(kSprite + sprite_object::kDrawMode, 1);
        mem.put32(kStrip + kDrawParams, kSprite);
        mem.put32(kStrip + kQuadPtr, kQuad);
        mem.put32(kStrip + kCell, 0x123);
        mem.put16(kStrip + kX, 100);
        mem.put16(kStrip + kY, 200);
        mem.put16(kStrip + kCellCount, 3);
        mem.put_float(kStrip + kScaleX, 1.0f);
        mem.put_float(kStrip + kScaleY, 1.0f);
        mem.put8(kStrip + kShadowFlag, 0);
        mem.put16(kStrip + kShadowY, 672);
        mem.put_float(kStrip + kShadowZ, 3.0f);
        for (u32 k = 0; k < 28; ++k) mem.put32(kQuad + 4 * k, 0x5a5a0000 + k);
    }
    bool draw() {
        quads.clear();
        ctx.r[4] = kStrip;
        ctx.r[5] = 9;
        return run(fn_8c08db72);
    }
    static float x(const std::vector<u32>& q, u32 k) { return fpu::from_bits(q[7 * k]); }
    static float y(const std::vector<u32>& q, u32 k) { return fpu::from_bits(q[7 * k + 1]); }
};

TEST_F(StripDrawing, EmptyOrNegativeStripDrawsNothing) {
    for (u16 n : {u16(0), u16(0xffff)}) {
        stubs.calls.clear();
        mem.put16(kStrip + kCellCount, n);
        ASSERT_TRUE(draw());
        ASSERT_EQ(stubs.calls.size(), 1u);  // the table copy only
        EXPECT_EQ(stubs.calls[0].target, kMovmem);
        EXPECT_EQ(mem.get32(kQuad), 0x5a5a0000u);
    }
}

TEST_F(StripDrawing, QuadCornersUnderTheFlipBits) {
    struct Case {
        u8 flip;
        s16 x;
        float xs[4], ys[4];
    };
    const Case cases[] = {
        {0, 100, {100, 100, 116, 116}, {200, 248, 200, 248}},
        {3, 100, {100, 100, 84, 84}, {200, 152, 200, 152}},
        {2, 100, {100, 100, 84, 84}, {200, 248, 200, 248}},
        {0, 32760, {32760, 32760, -32760, -32760}, {200, 248, 200, 248}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flip) * 100000 + c.x);
        stubs.calls.clear();
        mem.put8(kStrip + kFlip, c.flip);
        mem.put16(kStrip + kX, u16(c.x));
        ASSERT_TRUE(draw());
        ASSERT_EQ(quads.size(), 1u);
        const auto& q = quads[0];
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_EQ(x(q, k), c.xs[k]) << k;
            EXPECT_EQ(y(q, k), c.ys[k]) << k;
            EXPECT_EQ(q[7 * k + 2], 0x5a5a0000u + 7 * k + 2);  // z stays the caller's
            EXPECT_EQ(q[7 * k + 3], bits(k < 2 ? 0.0f : 1.0f));
            EXPECT_EQ(q[7 * k + 4], bits((k & 1) ? 3.0f / 16.0f : 0.0f));
            EXPECT_EQ(q[7 * k + 5], 0x5a5a0000u + 7 * k + 5);
        }
        const std::vector<u32> order = {kMovmem, kSelectSet, kPalette, kBind, kDraw};
        std::vector<u32> got;
        for (const StubCall& s : stubs.calls) got.push_back(s.target);
        EXPECT_EQ(got, order);
        EXPECT_EQ(stubs.calls[1].r[0], kStripTextureSet);
        EXPECT_EQ(stubs.calls[2].r[0], 0x123u);
        EXPECT_EQ(stubs.calls[2].r[1], 9u);
        EXPECT_EQ(stubs.calls[3].r[0], 0x123u);
        EXPECT_EQ(stubs.calls[4].r[0], kQuad);
        EXPECT_EQ(stubs.calls[4].r[1], 4u);
        EXPECT_EQ(stubs.calls[4].r[2], 1u);
        EXPECT_EQ(stubs.calls[4].r[3], 0u);
    }
}

TEST_F(StripDrawing, ShadowPerMode) {
    struct Case {
        u8 mode;
        float ys[4];
        u32 colour;
        bool drawn;
    };
    // Corners y 200 and 248 against H = 672, K2 = 0.5: upright 672 - 0.5 (672 - y), mirrored +.
    const Case cases[] = {
        {0, {436, 460, 436, 460}, 0xc0000000, true},
        {1, {908, 884, 908, 884}, 0xc0000000, true},
        {2, {436, 460, 436, 460}, 0xc0ffffff, true},
        {3, {908, 884, 908, 884}, 0xc0ffffff, true},
        {4, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        stubs.calls.clear();
        mem.put8(kStrip + kShadowFlag, 1);
        mem.put8(0x8c35ab2c, c.mode);
        ASSERT_TRUE(draw());
        ASSERT_EQ(quads.size(), c.drawn ? 2u : 1u);
        EXPECT_EQ(stubs.calls_to(kAlpha).size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(stubs.calls_to(kAlpha)[0].r[0], 672u);
        const auto& s = quads[1];
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_EQ(x(s, k), x(quads[0], k));
            EXPECT_EQ(y(s, k), c.ys[k]) << k;
            EXPECT_EQ(fpu::from_bits(s[7 * k + 2]), 3.0f);
            EXPECT_EQ(s[7 * k + 3], quads[0][7 * k + 3]);
            EXPECT_EQ(s[7 * k + 4], quads[0][7 * k + 4]);
            EXPECT_EQ(s[7 * k + 5], c.colour);
            EXPECT_EQ(s[7 * k + 6], 0u);
        }
    }
}

TEST_F(StripDrawing, ShadowExampleAndDebugHeader) {
    // Corner 0 at y 600 against H = 672, K2 = 0.5.
    mem.put16(kStrip + kY, 600);
    mem.put16(kStrip + kCellCount, 1);
    mem.put8(kStrip + kShadowFlag, 1);
    mem.put8(0x8c35ab2c, 0);
    mem.put32(0x8c35ab38, 0x80000000);
    ASSERT_TRUE(draw());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(y(quads[1], 0), 636.0f);
    for (const StubCall& s : stubs.calls_to(kDraw)) EXPECT_EQ(s.r[2], 0u);
    mem.put8(0x8c35ab2c, 1);
    ASSERT_TRUE(draw());
    EXPECT_EQ(y(quads[1], 0), 708.0f);
}

}  // namespace
}  // namespace orvex::gen::test
