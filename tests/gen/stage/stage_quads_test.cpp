// Layer depth sequences, anchored positions and a quad's texture coordinates and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/records/quad_vertex.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/tavun_part_07/stage_quads.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

constexpr u32 kPieceSpacing = 0x8c0859a0;
constexpr u32 kObjectSpacing = 0x8c085938;
constexpr u32 kQuad = 0x8c300000;

class StageQuads : public GuestTest {
protected:
    float f32(u32 a) const {
        u32 bits = mem.get32(a);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    void expect_leaf(const sh4::Ctx& before) const {
        for (int n = 4; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
        for (int n = 4; n < 16; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]) << "fr" << n;
    }
};

TEST_F(StageQuads, DepthSequencesPerLayer) {
    mem.put_float(kPieceSpacing, 0.1f);
    mem.put_float(kObjectSpacing, -0.03f);
    mem.put_float(layer_at(3) + kLiPieceDepthBase, 2.0f);
    mem.put_float(layer_at(3) + kLiObjectDepthBase, 5.0f);
    struct Case {
        u32 layer, selector;
        float depth;
        u8 piece_count, object_count;
    };
    const Case cases[] = {
        {0x103, 0, 2.0f, 1, 0},  // the first value is the base; only the low byte of the layer
        {3, 0x100, std::fmaf(0.1f, 1.0f, 2.0f), 2, 0},  // low byte 0 of the selector: pieces
        {3, 1, 5.0f, 2, 1},
        {3, 0, std::fmaf(0.1f, 2.0f, 2.0f), 3, 1},
        {3, 0xff, std::fmaf(-0.03f, 1.0f, 5.0f), 3, 2},
    };
    for (const Case& c : cases) {
        fill_registers();
        ctx.r[4] = c.layer;
        ctx.r[5] = c.selector;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0858c4));
        EXPECT_EQ(ctx.fr[0], c.depth);
        EXPECT_EQ(mem.get8(layer_at(3) + kLiPieceDepthCount), c.piece_count);
        EXPECT_EQ(mem.get8(layer_at(3) + kLiObjectDepthCount), c.object_count);
        expect_leaf(before);
    }
}

TEST_F(StageQuads, DepthCountWrapsToTheBase) {
    mem.put_float(kPieceSpacing, 0.5f);
    mem.put_float(layer_at(0) + kLiPieceDepthBase, 1.0f);
    mem.put8(layer_at(0) + kLiPieceDepthCount, 255);
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0858c4));
    EXPECT_EQ(ctx.fr[0], std::fmaf(0.5f, 255.0f, 1.0f));
    EXPECT_EQ(mem.get8(layer_at(0) + kLiPieceDepthCount), 0);
    ctx.r[4] = 0;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0858c4));
    EXPECT_EQ(ctx.fr[0], 1.0f);
}

TEST_F(StageQuads, AnchoredPositions) {
    constexpr u32 kAnchor = 0x8c310000, kOffset = 0x8c310010, kOut = 0x8c310020;
    mem.put16(kExtentX, 400);
    mem.put16(kExtentY, 300);
    struct Case {
        const char* name;
        float px, py;
        u8 bits;
        s16 ax, ay, bx, by;
        s16 x, y;
    };
    const Case cases[] = {
        {"factor 1 keeps the point", 1.0f, 1.0f, 0x0f, 10, 20, 1, 2, 11, 22},
        {"factor 0, bit 3: the whole extent off x", 0.0f, 0.0f, 0x08, 500, 20, 0, 0, 100, 20},
        {"bits 0x0c: bit 3 wins", 0.5f, 0.5f, 0x0c, 500, 20, 0, 0, 300, 20},
        {"bit 2 adds", 0.5f, 0.5f, 0x04, 500, 20, 0, 0, 700, 20},
        {"bits 0x03: bit 0 wins", 0.5f, 0.5f, 0x03, 0, 200, 0, 0, 0, 50},
        {"bit 1 adds, the span truncated", 0.25f, 0.3f, 0x02, 0, 0, 0, -10, 0, 200},
        {"16-bit sums wrap", 1.0f, 1.0f, 0, 32767, 0, 1, 0, -32768, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_float(layer_at(6) + kLiParallaxX, c.px);
        mem.put_float(layer_at(6) + kLiParallaxY, c.py);
        mem.put8(kAnchor, c.bits);
        mem.put8(kOffset, 0xff);  // not read
        mem.put16(kAnchor + 2, u16(c.ax));
        mem.put16(kAnchor + 4, u16(c.ay));
        mem.put16(kOffset + 2, u16(c.bx));
        mem.put16(kOffset + 4, u16(c.by));
        fill_registers();
        ctx.r[4] = 6;
        ctx.r[5] = kAnchor;
        ctx.r[6] = kOffset;
        ctx.r[7] = kOut;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c085c10));
        EXPECT_EQ(s16(mem.get16(kOut)), c.x);
        EXPECT_EQ(s16(mem.get16(kOut + 2)), c.y);
        ASSERT_EQ(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[0].address, kOut);
        expect_leaf(before);
    }
}

TEST_F(StageQuads, TextureCoordinatesResetTheColours) {
    struct Case {
        const char* name;
        float u, v, w, h, tw, th;
        float u0, v0, u1, v1;
    };
    const Case cases[] = {
        {"a colour rectangle", 0, 0, 100, 50, 100, 50, 0, 0, 1, 1},
        {"a piece inside a texture", 64, 32, 64, 96, 256, 128, 0.25f, 0.25f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_registers();
        ctx.r[4] = kQuad;
        const float in[6] = {c.u, c.v, c.w, c.h, c.tw, c.th};
        for (int k = 0; k < 6; ++k) ctx.fr[4 + k] = in[k];
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c085aa4));
        const float us[4] = {c.u0, c.u0, c.u1, c.u1}, vs[4] = {c.v0, c.v1, c.v0, c.v1};
        for (u32 k = 0; k < 4; ++k) {
            const u32 vtx = kQuad + quad_vertex::kSize * k;
            EXPECT_EQ(f32(vtx + quad_vertex::kU), us[k]);
            EXPECT_EQ(f32(vtx + quad_vertex::kV), vs[k]);
            EXPECT_EQ(mem.get32(vtx + quad_vertex::kBaseColour), 0xffffffffu);
            EXPECT_EQ(mem.get32(vtx + quad_vertex::kOffsetColour), 0u);
        }
        EXPECT_EQ(mem.stores.size(), 16u);  // x, y and z untouched
        expect_leaf(before);
    }
}

TEST_F(StageQuads, ColoursTakeTheAlphaWord) {
    struct Case {
        u32 alpha_word;
        u32 colours[4];
        u32 base[4];
    };
    const Case cases[] = {
        {0x80, {0xffffff, 0xffffff, 0xffffff, 0xffffff}, {0x80ffffff, 0x80ffffff, 0x80ffffff, 0x80ffffff}},
        {0xabcd01ff, {0x010203, 0x40000000, 0, 0x123456}, {0xff010203, 0xff000000, 0xff000000, 0xff123456}},
        {0x00, {0x11000001, 2, 3, 4}, {0x11000001, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha_word);
        fill_registers();
        ctx.r[4] = kQuad;
        ctx.r[5] = c.colours[0];
        ctx.r[6] = c.colours[1];
        ctx.r[7] = c.colours[2];
        ctx.r[15] -= 8;
        mem.put32(ctx.r[15], c.colours[3]);
        mem.put32(ctx.r[15] + 4, c.alpha_word);
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c085b90));
        std::vector<u32> order;
        for (u32 k = 0; k < 4; ++k) {
            const u32 vtx = kQuad + quad_vertex::kSize * k;
            EXPECT_EQ(mem.get32(vtx + quad_vertex::kBaseColour), c.base[k]);
            EXPECT_EQ(mem.get32(vtx + quad_vertex::kOffsetColour), 0u);
            order.push_back(vtx + quad_vertex::kBaseColour);
            order.push_back(vtx + quad_vertex::kOffsetColour);
        }
        std::vector<u32> stored;
        for (const StoreRecord& s : mem.stores) stored.push_back(s.address);
        EXPECT_EQ(stored, order);
        expect_leaf(before);
        ctx.r[15] += 8;
    }
}

}  // namespace
}  // namespace orvex::gen::test
