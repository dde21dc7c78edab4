// The quad routines of the backdrop effect: vertex writer, pick, colour step, reflect copy.
#include "gen/tavun_part_11/backdrop_quads.h"

#include <bit>
#include <cmath>

#include "gen/records/backdrop.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace backdrop;

constexpr u32 kQuadAt = 0x8c320000;
constexpr u32 kPicks = 0x8c321000;
constexpr u32 kCopyAt = 0x8c322000;

class BackdropQuads : public A029Test {
protected:
    void SetUp() override {
        A029Test::SetUp();
        mem.put32(kStepSelection, 0);
        mem.put32(kCopySelection, 0);
    }
    void put_vertex(u32 quad, u32 i, float x, float y, float z, u32 colour) {
        const u32 v = quad + kVertexSize * i;
        mem.put_float(v + kVertexX, x);
        mem.put_float(v + kVertexY, y);
        mem.put_float(v + kVertexZ, z);
        mem.put32(v + kVertexColour, colour);
    }
    u32 colour(u32 i) const { return mem.get32(kQuadAt + kVertexSize * i + kVertexColour); }
    bool call(sh4::GuestFn fn, u32 r4, u32 r5, u32 r6, u32 r7 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        before_ = regs();
        return run(fn);
    }
    sh4::Ctx before_{};
};

TEST_F(BackdropQuads, VertexWriter) {
    ctx.r[15] = kStackTop - 4;
    mem.put32(kStackTop - 4, kQuadAt + 16);
    fill_registers();
    ctx.r[15] = kStackTop - 4;
    ctx.fr[4] = 1.5f;
    ctx.fr[5] = -2.0f;
    ctx.fr[6] = 0.25f;
    ctx.r[4] = 0x800000ff;
    ASSERT_TRUE(run(fn_8c0c64fe));
    EXPECT_EQ(mem.get_float(kQuadAt + 16 + kVertexX), 1.5f);
    EXPECT_EQ(mem.get_float(kQuadAt + 16 + kVertexY), -2.0f);
    EXPECT_EQ(mem.get_float(kQuadAt + 16 + kVertexZ), 0.25f);
    EXPECT_EQ(mem.get32(kQuadAt + 16 + kVertexColour), 0x800000ffu);
    EXPECT_EQ(ctx.r[15], kStackTop - 4);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

TEST_F(BackdropQuads, Pick) {
    struct Case {
        const char* what;
        u32 mode;
        float ys[4], xs[4];
        u32 before;  // the four selection bytes
        u32 after;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"mode 1: smaller y of each pair", 1, {10, 10, 30, 30}, {0, 0, 0, 0}, 0, 0x00000101},
        {"mode 0: the other two", 0, {10, 10, 30, 30}, {0, 0, 0, 0}, 0, 0x01010000},
        {"mode 1 tie picks vertex 3", 1, {5, 1, 9, 5}, {0, 0, 0, 0}, 0, 0x01000100},
        {"mode 0 tie picks vertex 0", 0, {5, 1, 9, 5}, {0, 0, 0, 0}, 0, 0x00010001},
        {"mode 3 by x", 3, {0, 0, 0, 0}, {4, 1, 2, 3}, 0, 0x01000100},
        {"mode 2 by x", 2, {0, 0, 0, 0}, {4, 1, 2, 3}, 0, 0x00010001},
        {"NaN is not less", 1, {nan, nan, 0, 0}, {0, 0, 0, 0}, 0, 0x01010000},
        {"other modes write nothing", 7, {1, 2, 3, 4}, {0, 0, 0, 0}, 0x05000900, 0x05000900},
        {"mode 1 keeps other bytes", 1, {10, 10, 30, 30}, {0, 0, 0, 0}, 0x07070000, 0x07070101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 i = 0; i < 4; ++i) put_vertex(kQuadAt, i, c.xs[i], c.ys[i], 0, 0);
        mem.put32(kPicks, c.before);
        ASSERT_TRUE(call(fn_8c0c6550, c.mode, kPicks, kQuadAt));
        EXPECT_EQ(mem.get32(kPicks), c.after);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BackdropQuads, ColourStep) {
    struct Case {
        const char* what;
        u32 direction, mode, amounts;
        u32 colour;  // of every vertex before
        u32 picked_after, others_after;
        u32 result;
    };
    const Case cases[] = {
        {"blue up to 255 saturates", 1, 1, 0x10, 0xff0000fa, 0xff0000ff, 0xff0000fa, 1},
        {"blue up", 1, 1, 0x10, 0xff000010, 0xff000020, 0xff000010, 0},
        {"alpha down to 0 saturates", 0xff, 1, 0x20000000, 0x100000ff, 0x000000ff, 0x100000ff, 1},
        {"direction 0 subtracts", 0, 0, 0x00010101, 0x00102030, 0x000f1f2f, 0x00102030, 0},
        {"zero amounts never saturate", 1, 1, 0, 0xffffffff, 0xffffffff, 0xffffffff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_vertex(kQuadAt, 0, 0, 10, 0, c.colour);
        put_vertex(kQuadAt, 1, 0, 10, 0, c.colour);
        put_vertex(kQuadAt, 2, 0, 30, 0, c.colour);
        put_vertex(kQuadAt, 3, 0, 30, 0, c.colour);
        ASSERT_TRUE(call(fn_8c0c66a8, kQuadAt, c.direction, c.mode, c.amounts));
        EXPECT_EQ(ctx.r[0], c.result);
        // Mode 1 picks vertices 0 and 1 (smaller y), mode 0 vertices 2 and 3.
        const bool low = c.mode == 1;
        EXPECT_EQ(colour(0), low ? c.picked_after : c.others_after);
        EXPECT_EQ(colour(1), low ? c.picked_after : c.others_after);
        EXPECT_EQ(colour(2), low ? c.others_after : c.picked_after);
        EXPECT_EQ(colour(3), low ? c.others_after : c.picked_after);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(BackdropQuads, ReflectCopy) {
    for (u32 mode : {0u, 1u, 2u}) {
        SCOPED_TRACE(mode);
        put_vertex(kQuadAt, 0, 1, 10, 5, 0x11);
        put_vertex(kQuadAt, 1, 2, 10, 6, 0x22);
        put_vertex(kQuadAt, 2, 3, 30, 7, 0x33);
        put_vertex(kQuadAt, 3, 4, 30, 8, 0x44);
        ASSERT_TRUE(call(fn_8c0c6894, kCopyAt, kQuadAt, mode));
        const float ys[4] = {mode == 1 ? 50.0f : 10.0f, mode == 1 ? 50.0f : 10.0f, 30, 30};
        for (u32 i = 0; i < 4; ++i) {
            const u32 v = kCopyAt + kVertexSize * i;
            EXPECT_EQ(mem.get_float(v + kVertexX), float(i + 1));
            EXPECT_EQ(mem.get_float(v + kVertexY), ys[i]) << i;
            EXPECT_EQ(mem.get_float(v + kVertexZ), float(i + 5));
            EXPECT_EQ(mem.get32(v + kVertexColour), 0x11u * (i + 1));
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
