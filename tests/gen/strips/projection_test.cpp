// Vertex projection for textured strips.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/tavun_part_00/vertex_projection.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kVertices = 0x8c300000, kScratch = 0x8c310000;
constexpr u32 kFar = 0x8c13d63c, kNear = 0x8c13d640;

class Projection : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 k = 0; k < 16; ++k) ctx.xf[k] = (k % 5 == 0) ? 1.0f : 0.0f;  // identity
        mem.put_float(kFar, 100.0f);
        mem.put_float(kNear, 1.0f);
    }
    void vertex(u32 i, float x, float y, float z, u32 u = 0x7fc00001, u32 v = 0x00000001) {
        const u32 a = kVertices + 28 * i;
        mem.put_float(a, x);
        mem.put_float(a + 4, y);
        mem.put_float(a + 8, z);
        mem.put_words(a + 12, {u, v, 0xff112233, 0x00445566 + i});
    }
    void project(u32 count, float x_offset = 320.0f) {
        ctx.r[4] = kVertices;
        ctx.r[5] = count;
        ctx.r[6] = kScratch;
        ctx.fr[4] = 320.0f;
        ctx.fr[5] = -240.0f;
        ctx.fr[6] = x_offset;
        ctx.fr[7] = 240.0f;
        ctx.fr[12] = 12.5f;
        ctx.fr[13] = 13.5f;
        ASSERT_TRUE(run(fn_8c0157d4));
        EXPECT_EQ(ctx.fr[12], 12.5f);
        EXPECT_EQ(ctx.fr[13], 13.5f);
    }
};

TEST_F(Projection, OneVertexInFront) {
    vertex(0, 1, 2, -4);
    project(1);
    EXPECT_EQ(ctx.r[0], 0u);
    const u32 rec = kScratch;
    EXPECT_EQ(mem.get32(rec + 0), 0x00445566u);
    EXPECT_EQ(mem.get32(rec + 4), 0xff112233u);
    EXPECT_EQ(mem.get32(rec + 8), 0x00000001u);   // V, a denormal, unchanged
    EXPECT_EQ(mem.get32(rec + 12), 0x7fc00001u);  // U, a NaN, unchanged
    EXPECT_EQ(mem.get_float(rec + 16), 0.25f);
    EXPECT_EQ(mem.get_float(rec + 20), 2.0f * -240.0f * 0.25f + 240.0f);
    EXPECT_EQ(mem.get_float(rec + 24), 320.0f * 0.25f + 320.0f);
}

TEST_F(Projection, Classification) {
    struct Case {
        const char* name;
        std::vector<float> depths;  // -z of each vertex
        u32 r0;
        u32 records;
    };
    const Case cases[] = {
        {"all beyond the near limit", {4, 8, 16}, 0, 3},
        {"exactly at the far limit", {4, 100}, 0, 2},
        {"exactly at the near limit", {4, 1}, 1, 2},
        {"third past the far limit", {0.5f, 4, 101, 4}, 0xffffffff, 2},
        {"behind the eye", {4, -2}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 64; ++i) mem.put32(kScratch + 4 * i, 0xeeeeeeee);
        for (u32 i = 0; i < c.depths.size(); ++i) vertex(i, 1, 1, -c.depths[i]);
        project(u32(c.depths.size()));
        EXPECT_EQ(ctx.r[0], c.r0);
        for (u32 i = 0; i < c.depths.size(); ++i)
            EXPECT_EQ(mem.get32(kScratch + 28 * i) != 0xeeeeeeee, i < c.records) << i;
    }
}

TEST_F(Projection, FtrvSumsInDouble) {
    // x' = 1 * 1 + 2^-15 * 2^-15 + 0 * z + (-1) * 1, exact in double: 2^-30, not 0.
    for (u32 k = 0; k < 16; ++k) ctx.xf[k] = 0;
    ctx.xf[0] = 1;
    ctx.xf[4] = std::ldexp(1.0f, -15);
    ctx.xf[12] = -1;
    ctx.xf[10] = -1;  // z' = -z
    ctx.xf[15] = 1;   // w' = 1
    vertex(0, 1, std::ldexp(1.0f, -15), 2);
    project(1, 0.0f);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get_float(kScratch + 16), 0.5f);
    EXPECT_EQ(mem.get_float(kScratch + 24), std::ldexp(1.0f, -30) * 320.0f * 0.5f);
}

}  // namespace
}  // namespace orvex::gen::test
