// Texture coordinates, colours and alpha of an element's quad: the corner table, the 16-bit
// arguments, unclamped and IEEE results, and that positions are left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/records/quad_vertex.h"
#include "gen/tavun_part_05/quad_colours.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace quad_vertex;

constexpr u32 kQuad = 0x8c370000;

class QuadColours : public GuestTest {
protected:
    void fill_quad() {
        for (u32 k = 0; k < kSize * kCount; k += 4) mem.put32(kQuad + k, 0xc0de0000 + k);
    }
    float field(u32 vertex, u32 offset) const {
        const u32 b = mem.get32(kQuad + kSize * vertex + offset);
        float v;
        std::memcpy(&v, &b, 4);
        return v;
    }
};

TEST_F(QuadColours, TextureCoordinatesFollowTheCorners) {
    struct Case {
        const char* name;
        u32 x, y, w, h, W, H;
        float left, top, right, bottom;
    };
    const float inf = INFINITY;
    const Case cases[] = {
        {"whole texture", 0, 0, 64, 32, 64, 32, 0.0f, 0.0f, 1.0f, 1.0f},
        {"right half", 128, 0, 128, 256, 256, 256, 0.5f, 0.0f, 1.0f, 1.0f},
        {"negative and past the edge", 0xfff0, 0xffff, 64, 3, 32, 0x10004, -0.5f, -0.25f, 1.5f, 0.5f},
        {"16-bit stack words", 1, 2, 0x7, 0x00010040, 0x00010008, 0x00010040, 0.125f, 2.0f / 64,
         1.0f, 66.0f / 64},
        {"zero sizes", 1, 0, 1, 0, 0, 0, inf, NAN, inf, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_quad();
        fill_registers();
        ctx.r[4] = kQuad;
        ctx.r[5] = c.x;
        ctx.r[6] = c.y;
        ctx.r[7] = c.w;
        ctx.r[15] = kStackTop - 16;
        mem.put32(kStackTop - 16, c.h);
        mem.put32(kStackTop - 12, c.W);
        mem.put32(kStackTop - 8, c.H);
        mem.put32(kStackTop - 4, 0x80ff8040);
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0617dc));
        const float u[4] = {c.left, c.left, c.right, c.right};
        const float v[4] = {c.top, c.bottom, c.top, c.bottom};
        std::vector<u32> order;
        for (u32 i = 0; i < kCount; ++i) {
            SCOPED_TRACE(i);
            if (std::isnan(u[i])) EXPECT_TRUE(std::isnan(field(i, kU)));
            else EXPECT_EQ(field(i, kU), u[i]);
            if (std::isnan(v[i])) EXPECT_TRUE(std::isnan(field(i, kV)));
            else EXPECT_EQ(field(i, kV), v[i]);
            EXPECT_EQ(mem.get32(kQuad + kSize * i + kBaseColour), 0x80ff8040u);
            EXPECT_EQ(mem.get32(kQuad + kSize * i + kOffsetColour), 0u);
            for (u32 k : {kX, kY, kZ}) EXPECT_EQ(mem.get32(kQuad + kSize * i + k), 0xc0de0000 + kSize * i + k);
            for (u32 k : {kU, kV, kBaseColour, kOffsetColour}) order.push_back(kSize * i + k);
        }
        std::vector<u32> stored;
        for (const StoreRecord& s : mem.stores) stored.push_back(s.address - kQuad);
        EXPECT_EQ(stored, order);
        for (int n : {4, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(QuadColours, AlphaTakesVertexZerosColourToAllFour) {
    for (u32 alpha : {0x00u, 0x80u, 0x1ffu}) {
        SCOPED_TRACE(alpha);
        for (u32 i = 0; i < kCount; ++i) mem.put32(kQuad + kSize * i + kBaseColour, 0x11000000 * (i + 1) + i);
        mem.put32(kQuad + kBaseColour, 0x7f123456);
        const std::vector<u8> before = mem.get_bytes(kQuad, kSize * kCount);
        ctx.r[4] = kQuad;
        ctx.r[5] = alpha;
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c061fba));
        std::vector<u8> expected = before;
        for (u32 i = 0; i < kCount; ++i) {
            const u32 c = 0x123456 | ((alpha & 0xff) << 24);
            std::memcpy(&expected[kSize * i + kBaseColour], &c, 4);
        }
        EXPECT_EQ(mem.get_bytes(kQuad, kSize * kCount), expected);
        EXPECT_EQ(mem.stores.size(), 4u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
