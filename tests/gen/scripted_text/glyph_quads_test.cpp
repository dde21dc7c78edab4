// Glyph quads: the font cell a character picks, the four vertices in strip order with their
// per-vertex depth and divisor, the colour word, and the three transform calls per vertex whose
// result goes back into the vertex.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_11/glyph_quads.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;

constexpr u32 kReset = 0x8c013454, kScale = 0x8c01334c, kTransform = 0x8c0131f0;
constexpr u32 kWriter = 0x8c015684;

struct Vertex {
    float x, y, z, u, v;
    u32 colour;
};

class GlyphQuads : public GuestTest {
protected:
    std::array<Vertex, 4> written{};

    void put_float(u32 a, float v) { mem.put32(a, fpu::bits(v)); }

    // The transform adds 1000 to x so that the stored-back result shows in the strip.
    void stub_calls() {
        stubs.stub(kReset);
        stubs.stub(kScale);
        StubResult transform;
        transform.action = [this](sh4::Ctx& c, Memory&) {
            for (u32 k = 0; k < 3; ++k) {
                float v = fpu::from_bits(mem.get32(c.r[5] + 4 * k));
                if (k == 0) v += 1000.0f;
                mem.put32(c.r[6] + 4 * k, fpu::bits(v));
            }
            mem.put32(c.r[6] + 12, fpu::bits(1.0f));
        };
        stubs.stub(kTransform, transform);
        StubResult writer;
        writer.action = [this](sh4::Ctx& c, Memory&) {
            for (u32 n = 0; n < 4; ++n) {
                const u32 a = c.r[4] + 24 * n;
                Vertex& v = written[n];
                v = {fpu::from_bits(mem.get32(a)), fpu::from_bits(mem.get32(a + 4)),
                     fpu::from_bits(mem.get32(a + 8)), fpu::from_bits(mem.get32(a + 12)),
                     fpu::from_bits(mem.get32(a + 16)), mem.get32(a + 20)};
            }
        };
        stubs.stub(kWriter, writer);
    }
};

TEST_F(GlyphQuads, FixedDepthCellsAndVertices) {
    put_float(0x8c0c8d54, 0.5f);
    put_float(0x8c0c8e3c, 0.75f);
    put_float(0x8c0c8d58, 256.0f);
    put_float(0x8c0c8e40, 128.0f);
    struct Case {
        u32 c;
        s32 x, y, u0, v0;
    };
    const Case cases[] = {
        {32, 0, 0, 0, 0},        {65, 16, 32, 16, 32},      {159, 100, 200, 240, 112},
        {160, 5, 6, 0, -128},    {9, -20, -40, 144, -32},   {0x141, 3, 3, 16, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        stub_calls();
        stubs.calls.clear();
        mem.put32(kTextColour, 0xffff0000 + c.c);
        ctx.r[4] = u32(c.x);
        ctx.r[5] = u32(c.y);
        ctx.r[6] = c.c;
        ASSERT_TRUE(run(fn_8c0c8ca8));
        const float depth[4] = {0.5f, 0.75f, 0.75f, 0.75f};
        const float d[4] = {256.0f, 128.0f, 128.0f, 128.0f};
        for (u32 n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            const s32 dx = n >= 2 ? 16 : 0, dy = n & 1 ? 16 : 0;
            EXPECT_EQ(written[n].x, float(c.x + dx) + 1000.0f);
            EXPECT_EQ(written[n].y, float(c.y + dy));
            EXPECT_EQ(written[n].z, depth[n]);
            EXPECT_EQ(written[n].u, float(c.u0 + dx) / d[n]);
            EXPECT_EQ(written[n].v, float(c.v0 + dy) / d[n]);
            EXPECT_EQ(written[n].colour, 0xffff0000 + c.c);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(GlyphQuads, GivenDepthAndCallOrder) {
    put_float(0x8c0c9014, 256.0f);
    put_float(0x8c0c90ec, 128.0f);
    put_float(0x8c0c9130, 64.0f);
    stub_calls();
    mem.put32(kTextColour, 0x80402010);
    ctx.r[4] = 0x7ffffff8;  // x + 16 wraps before the conversion
    ctx.r[5] = 32;
    ctx.r[6] = 'A';
    ctx.fr[4] = 3.0f;
    ASSERT_TRUE(run(fn_8c0c8f68));
    const float d[4] = {256.0f, 128.0f, 128.0f, 64.0f};
    for (u32 n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const u32 dx = n >= 2 ? 16 : 0;
        EXPECT_EQ(written[n].x, float(s32(0x7ffffff8u + dx)) + 1000.0f);
        EXPECT_EQ(written[n].z, 3.0f);
        EXPECT_EQ(written[n].v, float(32 + (n & 1 ? 16 : 0)) / d[n]);
        EXPECT_EQ(written[n].colour, 0x80402010u);
    }
    const u32 frame = kStackTop - 4 - 188;
    ASSERT_EQ(stubs.calls.size(), 13u);
    const u32 targets[] = {kReset, kScale, kTransform};
    for (u32 s = 0; s < 12; ++s) {
        SCOPED_TRACE(s);
        const StubCall& call = stubs.calls[s];
        EXPECT_EQ(call.target, targets[s % 3]);
        EXPECT_EQ(call.pr, 0x8c0c8f68u + 0x1c + 4 * s);
        EXPECT_EQ(call.r[0], frame + 96);
        if (s % 3 == 1) {
            EXPECT_EQ(call.fr[0], 1.0f);
            EXPECT_EQ(call.fr[1], 1.0f);
            EXPECT_EQ(call.fr[2], 1.0f);
        }
        if (s % 3 == 2) {
            EXPECT_EQ(call.r[1], frame + 160);
            EXPECT_EQ(call.r[2], frame + 172);
        }
    }
    EXPECT_EQ(stubs.calls[12].target, kWriter);
    EXPECT_EQ(stubs.calls[12].pr, 0x8c0c8f68u + 0x58);
    EXPECT_EQ(stubs.calls[12].r[0], frame);
    EXPECT_EQ(stubs.calls[12].r[1], 4u);
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
