// Parallax offsets of a stage layer and the stage quad drawing: the corners with parallax, shake,
// scale and flips, and the queued and immediate modes' calls.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/quad_vertex.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_quad.h"
#include "gen/tavun_part_07/stage_quad_draw.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;
namespace sq = stage_quad;

constexpr u32 kPos = 0x8c300000;
constexpr u32 kQuad = 0x8c300100;
constexpr u32 kAppend = 0x8c092cfc, kStrip = 0x8c0932d8;
constexpr u32 kFilter = 0x8c010516, kSetSet = 0x8c01306a, kBind = 0x8c01307c;

class StageQuadDraw : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The default stage 1526 × 704 with the camera at home.
        mem.put16(kExtentX, 763);
        mem.put16(kExtentY, 464);
        mem.put16(kCameraHomeX, 443);
        mem.put16(kCameraHomeY, 224);
        camera(443, 224);
        for (u32 target : {kAppend, kStrip, kFilter, kSetSet, kBind}) stubs.stub(target, {.r0 = 1});
    }
    void camera(s16 x, s16 y) {
        mem.put16(sq::kCameraX, u16(x));
        mem.put16(sq::kCameraY, u16(y));
    }
    void layer(u32 n, float px, float py) {
        mem.put_float(layer_at(n) + kLiParallaxX, px);
        mem.put_float(layer_at(n) + kLiParallaxY, py);
    }
    float f32(u32 a) const {
        u32 bits = mem.get32(a);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    u32 offset(u32 n, u32 axis) {
        fill_registers();
        ctx.r[4] = n;
        ctx.r[5] = axis;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c08651c));
        for (int k = 4; k < 16; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << "r" << k;
        return ctx.r[0];
    }
    void quad(s16 ox, s16 oy, u16 w, u16 h, u8 flip) {
        mem.put32(kQuad + sq::kTextureSet, 0x8c12a914);
        mem.put32(kQuad + sq::kFilterWord, 0x40);
        mem.put32(kQuad + sq::kHeaderSelect, 1);
        mem.put16(kQuad + sq::kTexture, 0xfffe);
        mem.put16(kQuad + sq::kWidth, w);
        mem.put16(kQuad + sq::kHeight, h);
        mem.put16(kQuad + sq::kOffsetX, u16(ox));
        mem.put16(kQuad + sq::kOffsetY, u16(oy));
        mem.put8(kQuad + sq::kFlipBits, flip);
        for (u32 k = 0; k < 4; ++k) mem.put32(kQuad + sq::kVertices + 28 * k + quad_vertex::kU, 0x1234 + k);
    }
    void draw(s16 x, s16 y, u32 layer_number, u32 mode, float sx = 1.0f, float sy = 1.0f) {
        mem.put16(kPos + sq::kPosX, u16(x));
        mem.put16(kPos + sq::kPosY, u16(y));
        mem.put_float(kPos + sq::kPosDepth, 0.75f);
        fill_registers();
        ctx.r[4] = kPos;
        ctx.r[5] = kQuad;
        ctx.r[6] = layer_number;
        ctx.r[7] = mode;
        ctx.fr[4] = sx;
        ctx.fr[5] = sy;
        const sh4::Ctx before = regs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c08660c));
        for (int k = 8; k < 16; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << "r" << k;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<std::pair<float, float>> corners() const {
        std::vector<std::pair<float, float>> out;
        for (u32 k = 0; k < 4; ++k) {
            const u32 v = kQuad + sq::kVertices + quad_vertex::kSize * k;
            out.push_back({f32(v + quad_vertex::kX), f32(v + quad_vertex::kY)});
        }
        return out;
    }
};

TEST_F(StageQuadDraw, ParallaxOffsets) {
    layer(2, 0.5f, 0.25f);
    layer(3, 1.0f, 1.0f);
    struct Case {
        const char* name;
        s16 cx, cy;
        u32 n;
        s32 x, y;
    };
    const Case cases[] = {
        {"at home", 443, 224, 2, 0, 0},
        {"100 right, 64 up", 543, 160, 2, 86, -99},
        {"factor 1 never moves", 0, 1000, 3, 0, 0},
        {"left of home", 343, 224, 2, -86, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera(c.cx, c.cy);
        EXPECT_EQ(s32(offset(c.n, 0)), c.x);
        EXPECT_EQ(s32(offset(c.n, 7)), c.y);
    }
}

TEST_F(StageQuadDraw, OffsetsPastSixteenBits) {
    // home 1: the quotient is huge. x keeps the low 16 bits of the conversion, y all of it.
    mem.put16(kCameraHomeX, 1);
    mem.put16(kCameraHomeY, 1);
    mem.put16(kExtentX, 1000);
    mem.put16(kExtentY, 1000);
    layer(0, 0.0f, 0.0f);
    camera(101, 101);  // 100 × 1000 = 100000
    EXPECT_EQ(offset(0, 0), u32(s32(s16(100000 & 0xffff))));
    EXPECT_EQ(offset(0, 1), 100000u);
    // home 0: an infinity converts to 0x7fffffff, NaN to 0x80000000.
    mem.put16(kCameraHomeX, 0);
    mem.put16(kCameraHomeY, 0);
    camera(5, 0);
    EXPECT_EQ(offset(0, 0), 0xffffffffu);
    EXPECT_EQ(offset(0, 1), 0x80000000u);
}

TEST_F(StageQuadDraw, CornersByFlipBitsAndScale) {
    struct Case {
        const char* name;
        u8 flip;
        float sx, sy;
        std::vector<std::pair<float, float>> corners;
    };
    const Case cases[] = {
        {"no flip", 0, 1, 1, {{184, 236}, {184, 300}, {216, 236}, {216, 300}}},
        {"flip 3", 3, 1, 1, {{184, 236}, {184, 172}, {152, 236}, {152, 172}}},
        {"flip 2: leftward", 2, 1, 1, {{184, 236}, {184, 300}, {152, 236}, {152, 300}}},
        {"flip 1: upward", 0xfd, 1, 1, {{184, 236}, {184, 172}, {216, 236}, {216, 172}}},
        {"scale 0 is degenerate", 0, 0, 2, {{184, 236}, {184, 364}, {184, 236}, {184, 364}}},
        {"negative scale mirrors", 0, -1, 1, {{184, 236}, {184, 300}, {152, 236}, {152, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quad(-16, -64, 32, 64, c.flip);
        draw(200, 300, 0x100, 1, c.sx, c.sy);
        EXPECT_EQ(corners(), c.corners);
        for (u32 k = 0; k < 4; ++k) {
            const u32 v = kQuad + sq::kVertices + quad_vertex::kSize * k;
            EXPECT_EQ(f32(v + quad_vertex::kZ), 0.75f);
            EXPECT_EQ(mem.get32(v + quad_vertex::kU), 0x1234 + k);  // untouched
        }
    }
}

TEST_F(StageQuadDraw, ParallaxAndShakeMoveTheQuad) {
    layer(4, 0.5f, 0.25f);
    camera(543, 160);
    mem.put16(kShakeOffsetX, u16(-3));
    mem.put16(kShakeOffsetY, 8);
    quad(0, 0, 10, 10, 0);
    draw(100, 100, 0x304, 0);  // only the low byte of the layer counts
    EXPECT_EQ(corners()[0], (std::pair<float, float>{100 + 86 - 3, 100 - 99 + 8}));
}

TEST_F(StageQuadDraw, QueuedAndImmediateCalls) {
    quad(0, 0, 8, 8, 0);
    draw(0, 0, 0, 0);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kAppend);
    EXPECT_EQ(stubs.calls[0].r[0], kQuad);
    EXPECT_EQ(stubs.calls[0].r[1], 0u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c086614u);

    draw(0, 0, 0, 2);
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kFilter, kSetSet, kBind, kStrip}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x40u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c12a914u);
    EXPECT_EQ(stubs.calls[2].r[0], 0xfffffffeu);  // sign-extended
    EXPECT_EQ(stubs.calls[3].r[0], kQuad + sq::kVertices);
    EXPECT_EQ(stubs.calls[3].r[1], 4u);
    EXPECT_EQ(stubs.calls[3].r[2], 1u);
    EXPECT_EQ(stubs.calls[3].r[3], 0u);
    EXPECT_EQ(stubs.calls[3].pr, 0x8c086624u);
}

}  // namespace
}  // namespace orvex::gen::test
