// Sprite quads: the corner build, the template initialisation, the drawing routine's vertices
// (pivot, scale, rotation, mapping, the debug move) and the one-call draw's record.
#include "gen/tavun_part_13/sprite_quads.h"

#include <cmath>
#include <vector>

#include "gen/fpu.h"
#include "gen/records/background_state.h"
#include "gen/records/sprite.h"
#include "tests/gen/scene_drawing/program_data.h"

namespace orvex::gen::test {
namespace {

using namespace sprite;

constexpr u32 kPush = 0x8c0131b8;
constexpr u32 kPop = 0x8c013188;
constexpr u32 kBoard = 0x8c0f5266;
constexpr u32 kText = 0x8c01401c;
constexpr u32 kBegin = 0x8c015570;
constexpr u32 kWrite = 0x8c0155c4;
constexpr u32 kQuad = 0x8c3a0000;
constexpr u32 kTable = 0x8c3a1000;
constexpr u32 kTemplate = 0x8c3a2000;
constexpr u32 kSet = 0x8c35be94;
constexpr u32 kBoardRecord = 0x8c38c240;
constexpr u32 kDefault = 0x8c122400;

using Out = StripVertexRecord;

class SpriteQuads : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 i = 0; i < 16; ++i) mem.put_float(kDefault + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
        for (u32 a : {0x8c013454u, 0x8c01334cu, 0x8c0132b0u, 0x8c0131f0u, 0x8c0dec08u}) stubs.allow(a);
        for (u32 a : {kPop, kText, kBegin, 0x8c01306au, 0x8c01307cu, 0x8c010516u, 0x8c01559eu}) stubs.stub(a);
        stubs.stub(kPush, returns(1));
        stubs.stub(kBoard, returns(kBoardRecord));
        capture.install(stubs);
        put_corner_maps(mem);
        mem.put_float(0x8c0df0d8, 65536.0f / 360.0f);  // degrees
        // Region 2 of the table: x 16, y 32, w 24, h 40.
        for (u32 i = 0; i < 4; ++i) mem.put16(kTable + 16 + 2 * i, std::vector<u16>{16, 32, 24, 40}[i]);
    }
    void put_quad(s16 px, s16 py, float sx, float sy, float angle, u8 flip = 0, u16 kind = 1) {
        mem.put_bytes(kQuad, std::vector<u8>(kQuadSize, 0));
        mem.put32(kQuad + quad::kX, 100 << 16);
        mem.put32(kQuad + quad::kY, 50 << 16);
        mem.put_float(kQuad + quad::kZ, 0.5f);
        mem.put16(kQuad + quad::kPivotX, u16(px));
        mem.put16(kQuad + quad::kPivotY, u16(py));
        mem.put_float(kQuad + quad::kScaleX, sx);
        mem.put_float(kQuad + quad::kScaleY, sy);
        mem.put_float(kQuad + quad::kAngle, angle);
        mem.put_float(kQuad + quad::kTextureSize, 256.0f);
        mem.put8(kQuad + quad::kFlip, flip);
        mem.put16(kQuad + quad::kStripKind, kind);
        mem.put16(kQuad + quad::kRegionIndex, 2);
        mem.put32(kQuad + quad::kBaseColour, 0xffeeddcc);
        mem.put32(kQuad + quad::kOffsetColour, 0x01020304);
        mem.put32(kQuad + quad::kRegionTable, kTable);
        ctx.r[4] = kQuad;
        EXPECT_TRUE(run(fn_8c0dec08));
    }
    void draw() {
        stubs.calls.clear();
        ctx.r[4] = kQuad;
        ctx.r[5] = kSet;
        ASSERT_TRUE(run(fn_8c0deee6));
    }
    static constexpr u32 kQuadSize = quad::kSize;
    StripVertexCapture capture;
    const std::vector<Out>& out = capture.vertices;
};

TEST_F(SpriteQuads, CornerBuildPlacesTheCornersAboutThePivot) {
    put_quad(12, 40, 1, 1, 0);
    const float xs[4] = {-12, -12, 12, 12}, ys[4] = {-40, 0, -40, 0};
    const float us[4] = {16, 16, 40, 40}, vs[4] = {32, 72, 32, 72};
    for (u32 c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const u32 v = kQuad + quad::kCornerVertices + kVertexSize * c;
        EXPECT_EQ(mem.get_float(v + kX), xs[c]);
        EXPECT_EQ(mem.get_float(v + kY), ys[c]);
        EXPECT_EQ(mem.get_float(v + kZ), 0.5f);
        EXPECT_EQ(mem.get_float(v + kU), us[c] / 256.0f);
        EXPECT_EQ(mem.get_float(v + kV), vs[c] / 256.0f);
        EXPECT_EQ(mem.get32(v + kBaseColour), 0xffeeddccu);
        EXPECT_EQ(mem.get32(v + kOffsetColour), 0x01020304u);
    }
}

TEST_F(SpriteQuads, InitialisationCopiesTheTemplate) {
    mem.put16(kTemplate + quad_template::kX, u16(-3));
    mem.put16(kTemplate + quad_template::kY, 7);
    mem.put_float(kTemplate + quad_template::kZ, 0.25f);
    mem.put16(kTemplate + quad_template::kPivotX, 1);
    mem.put16(kTemplate + quad_template::kPivotY, 2);
    mem.put_float(kTemplate + quad_template::kTextureSize, 128.0f);
    mem.put8(kTemplate + quad_template::kFlip, 3);
    mem.put16(kTemplate + quad_template::kStripKind, 0x100);
    mem.put16(kTemplate + quad_template::kRegionIndex, 2);
    mem.put32(kTemplate + quad_template::kBaseColour, 0x80808080);
    mem.put32(kQuad + quad::kOffsetColour, 0x12345678);
    ctx.r[4] = kQuad;
    ctx.r[5] = kTemplate;
    ctx.r[6] = kTable;
    ASSERT_TRUE(run(fn_8c0dee26));
    EXPECT_EQ(mem.get32(kQuad + quad::kX), 0xfffd0000u);
    EXPECT_EQ(mem.get32(kQuad + quad::kY), 0x00070000u);
    EXPECT_EQ(mem.get16(kQuad + quad::kStripKind), 0x100u);
    EXPECT_EQ(mem.get32(kQuad + quad::kOffsetColour), 0u);
    EXPECT_EQ(mem.get32(kQuad + quad::kRegionTable), kTable);
    // Built with the new region, pivot and size.
    EXPECT_EQ(mem.get_float(kQuad + quad::kCornerVertices + 3 * kVertexSize + kX), 23.0f);
    EXPECT_EQ(mem.get_float(kQuad + quad::kCornerVertices + 3 * kVertexSize + kV), 72.0f / 128.0f);
    EXPECT_EQ(mem.get32(kQuad + quad::kCornerVertices + kBaseColour), 0x80808080u);
}

TEST_F(SpriteQuads, DrawingScalesAndTurnsAboutThePivot) {
    struct Case {
        const char* what;
        s16 px, py;
        float sx, sy, angle;
        u8 flip;
        float xs[4], ys[4];
        float u0;
    };
    const Case cases[] = {
        {"unscaled", 12, 40, 1, 1, 0, 0, {88, 88, 112, 112}, {10, 50, 10, 50}, 16 / 256.0f},
        {"scaled about the pivot", 0, 0, 2, 0.5f, 0, 0, {100, 100, 148, 148}, {50, 70, 50, 70}, 16 / 256.0f},
        {"pivot at corner 3 stays put", 24, 40, 3, 3, 30, 0, {0, 0, 0, 100}, {0, 0, 0, 50}, 16 / 256.0f},
        {"quarter turn", 0, 0, 1, 1, 90, 5, {100, 60, 100, 60}, {50, 50, 74, 74}, 40 / 256.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_quad(c.px, c.py, c.sx, c.sy, c.angle, c.flip);
        draw();
        ASSERT_EQ(out.size(), 4u);
        for (u32 i = 0; i < 4; ++i) {
            if (c.angle == 30 && i != 3) continue;
            EXPECT_NEAR(out[i].x, c.xs[i], 1e-3) << i;
            EXPECT_NEAR(out[i].y, c.ys[i], 1e-3) << i;
            EXPECT_NEAR(out[i].z, 0.5f, 1e-6);
            EXPECT_EQ(out[i].base, 0xffeeddccu);
            EXPECT_EQ(out[i].offset, 0x01020304u);
        }
        EXPECT_EQ(out[0].u, c.u0);
        EXPECT_EQ(u32(stubs.calls_to(kPop).size()), 1u);
        EXPECT_EQ(stubs.calls_to(kBegin)[0].r[0], 1u);
    }
}

TEST_F(SpriteQuads, WholePixelsKindAndAFullMatrixStack) {
    put_quad(0, 0, 1, 1, 0, 0, 0x100);
    mem.put32(kQuad + quad::kX, 0xffff8000);  // -0.5: drawn at -1
    mem.put32(kQuad + quad::kY, 0x00018000);  // 1.5: drawn at 1
    stubs.stub(kPush, returns(0));
    draw();
    EXPECT_EQ(out[0].x, -1.0f);
    EXPECT_EQ(out[0].y, 1.0f);
    EXPECT_EQ(stubs.calls_to(kBegin)[0].r[0], 0x100u);
    EXPECT_EQ(u32(stubs.calls_to(kPop).size()), 0u) << "nothing was pushed";
}

TEST_F(SpriteQuads, DebugMoveHalfAPixelPerBitAndThePrintedPosition) {
    struct Case {
        u32 bits;
        u32 x, y;
    };
    const Case cases[] = {{0x3, 100 << 16, 50 << 16}, {0x8, (100 << 16) + 0x8000, 50 << 16},
                          {0x5, (100 << 16) - 0x8000, (50 << 16) - 0x8000}, {0x0, 100 << 16, 50 << 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        put_quad(0, 0, 1, 1, 0);
        mem.put8(kQuad + quad::kFlags, 0x80);
        mem.put32(kBoardRecord, c.bits);
        draw();
        EXPECT_EQ(mem.get32(kQuad + quad::kX), c.x);
        EXPECT_EQ(mem.get32(kQuad + quad::kY), c.y);
        const StubCall print = stubs.calls_to(kText)[0];
        EXPECT_EQ(print.r[0], 0x000a000au);
        EXPECT_EQ(print.stack[0], 0x8c113044u);
        EXPECT_EQ(print.stack[1], u32(s32(c.x) >> 16));
        EXPECT_EQ(print.stack[2], u32(s32(c.y) >> 16));
        EXPECT_EQ(out[0].x, float(s32(c.x) >> 16));
    }
}

TEST_F(SpriteQuads, OneCallDrawFillsItsOwnRecord) {
    std::vector<u8> seen;
    StubResult draw_stub;
    draw_stub.action = [&seen](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < quad::kSize; ++i) seen.push_back(m.read8(c.r[4] + i));
        EXPECT_EQ(c.r[5], kSet);
    };
    stubs.stub(0x8c0deee6, draw_stub);
    mem.put32(background_state::kBlock + background_state::kSpriteRegionTable, kTable);
    ctx.r[4] = 0xabcd0002;
    ctx.r[5] = 0x00018000;
    ctx.r[6] = 0xfffe0000;
    ctx.r[7] = 0x12340005;
    ctx.fr[4] = 0.5f;
    ctx.fr[5] = 256.0f;
    ctx.fr[6] = 2.0f;
    ctx.fr[7] = 3.0f;
    ctx.r[15] -= 36;
    const u32 words[9] = {0x77770006, 0xff00ff00, 0x11111111, fpu::bits(45.0f), 0x1ff, 0x105, 0xffff0001, 0, kSet};
    for (u32 i = 0; i < 9; ++i) mem.put32(ctx.r[15] + 4 * i, words[i]);
    ASSERT_TRUE(run(fn_8c0df8ac));
    ASSERT_EQ(seen.size(), quad::kSize);
    auto word = [&](u32 off) { return u32(seen[off] | seen[off + 1] << 8 | seen[off + 2] << 16 | seen[off + 3] << 24); };
    auto half = [&](u32 off) { return u32(seen[off] | seen[off + 1] << 8); };
    EXPECT_EQ(half(quad::kRegionIndex), 2u);
    EXPECT_EQ(word(quad::kX), 0x00018000u);
    EXPECT_EQ(word(quad::kY), 0xfffe0000u);
    EXPECT_EQ(half(quad::kPivotX), 5u);
    EXPECT_EQ(half(quad::kPivotY), 6u);
    EXPECT_EQ(word(quad::kZ), fpu::bits(0.5f));
    EXPECT_EQ(word(quad::kTextureSize), fpu::bits(256.0f));
    EXPECT_EQ(word(quad::kScaleX), fpu::bits(2.0f));
    EXPECT_EQ(word(quad::kScaleY), fpu::bits(3.0f));
    EXPECT_EQ(word(quad::kBaseColour), 0xff00ff00u);
    EXPECT_EQ(word(quad::kOffsetColour), 0x11111111u);
    EXPECT_EQ(word(quad::kAngle), fpu::bits(45.0f));
    EXPECT_EQ(seen[quad::kFlags], 0xffu);
    EXPECT_EQ(seen[quad::kFlip], 0x05u);
    EXPECT_EQ(half(quad::kStripKind), 1u);
    EXPECT_EQ(word(quad::kRegionTable), kTable);
    // The corners were built before the draw: corner 3 of region 2 about pivot (5, 6).
    EXPECT_EQ(word(quad::kCornerVertices + 3 * kVertexSize + kX), fpu::bits(19.0f));
}

}  // namespace
}  // namespace orvex::gen::test
