// Stage pieces on a synthetic stage: the records the creator builds (task arguments, depth,
// scales, quad fields, positions, texture coordinates and colours) and the handler's draw call.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/quad_vertex.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_piece.h"
#include "gen/records/stage_quad.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/stage_pieces.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/stage/stage_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage;
namespace sp = stage_piece;
namespace sq = stage_quad;

constexpr u32 kTaskCreate = 0x8c079918, kDraw = 0x8c08660c;
constexpr u32 kStageTask = 0x8c18fc44;
constexpr u32 kTasks = 0x8c500000, kWork = 0x8c510000;

u32 fpu_bits(float v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

class StagePieces : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0871d4u, 0x8c087530u, 0x8c0875f8u, 0x8c087800u, 0x8c0878b0u, 0x8c08796cu,
                      0x8c0858c4u, 0x8c085c10u, 0x8c085aa4u, 0x8c085b90u, 0x8c0fc218u})
            stubs.allow(a);
        mem.put_float(0x8c0859a0, 0.5f);          // piece depth spacing
        mem.put_float(sp::kDepthFlagged, 100.0f);
        mem.put_float(sp::kDepthUnflagged, 50.0f);
        mem.put16(kExtentX, 400);
        mem.put16(kExtentY, 200);
        layer(0, 1.0f, 0);
        layer(1, 0.5f, 1);
        data.texture_sizes = {{256, 128}, {64, 64}};
        data.texture_pieces = {{0x0000, 64, 32, 64, 96}, {0x8001, 0, 0, 32, 32}};
        data.colour_rects = {{100, 50, {0x11111111, 0x00222222, 0x00333333, 0x00444444}}};
    }
    void layer(u32 n, float parallax, u8 flag) {
        mem.put_float(layer_at(n) + kLiParallaxX, parallax);
        mem.put_float(layer_at(n) + kLiParallaxY, parallax);
        mem.put_float(layer_at(n) + kLiPieceDepthBase, 1.0f + n);
        mem.put8(layer_at(n) + kLiPieceDepthCount, 0);
        mem.put8(layer_at(n) + kLiLayerFlag, flag);
    }
    // Task create hands out task k with a zero-filled work area of its own.
    void create_tasks() {
        stubs.stub(kTaskCreate, {.action = [this](sh4::Ctx& c, Memory& m) {
                                     const u32 k = created_++;
                                     const u32 task = kTasks + 0x40 * k, work = kWork + 0x100 * k;
                                     for (u32 a = 0; a < sp::kSize; a += 4) m.write32(work + a, 0);
                                     m.write32(task + task::kData, work);
                                     c.r[0] = task;
                                 }});
    }
    void create() {
        install_stage(mem, data);
        create_tasks();
        fill_registers();
        ctx.r[4] = kStageTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c085d20));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    float f32(u32 a) const {
        u32 bits = mem.get32(a);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    static u32 work(u32 k) { return kWork + 0x100 * k; }
    static u32 vertex(u32 k, u32 v) { return work(k) + sp::kQuad + sq::kVertices + quad_vertex::kSize * v; }

    StageData data;
    u32 created_ = 0;
};

TEST_F(StagePieces, CountsAndSkippedItems) {
    struct Case {
        const char* name;
        u32 count;
        u32 created;
    };
    for (const Case& c : {Case{"256 is 0 in the low byte", 256, 0}, Case{"300 takes 44", 300, 44}}) {
        SCOPED_TRACE(c.name);
        data.pieces.assign(c.count, {0x0000, 0, 0, 0x0000, 100, 100, 0});
        created_ = 0;
        stubs.calls.clear();
        create();
        EXPECT_EQ(stubs.calls_to(kTaskCreate).size(), c.created);
    }
}

TEST_F(StagePieces, NoPieceItemsAndFailedCreations) {
    data.pieces = {{0x0001, 0, 0, 0x8000, 100, 100, 0},   // bit 5: no piece
                   {0x0001, 0, 0, 0x0000, 100, 100, 0},
                   {0x0001, 0, 0, 0x0000, 100, 100, 0}};
    install_stage(mem, data);
    stubs.script(kTaskCreate, {{.r0 = 0}, {.r0 = 0}});  // creation fails: no piece, no depth step
    ASSERT_TRUE(run(fn_8c085d20));
    EXPECT_EQ(stubs.calls_to(kTaskCreate).size(), 2u);
    EXPECT_EQ(mem.get8(layer_at(1) + kLiPieceDepthCount), 0);
}

TEST_F(StagePieces, RecordsOfPieces) {
    data.pieces = {
        // a texture piece on layer 1, anchor bit 3, mode 2, flip 1, header bit, alpha 0x80
        {0x8001, 500, 300, u16(0x0100 | (2 << 12)), 150, 250, 0x8080},
        // a colour rectangle on layer 0, mode 3, alpha 0x40
        {0x0000, 10, 20, u16(0x0000 | (0x0d << 10)), 99, 100, 0x0040},
        // relative to item 0: the parent's layer and anchor bits, its own x, y and layer
        {0x0000, 5, 6, u16(0x0001 | (0x02 << 10)), 100, 100, 0x0000},
    };
    create();
    ASSERT_EQ(stubs.calls_to(kTaskCreate).size(), 3u);
    const auto creates = stubs.calls_to(kTaskCreate);
    const u32 names[] = {sp::kNameTexturePiece, sp::kNameColourRect, sp::kNameTexturePiece};
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(creates[k].r[0], 0x8c08617cu);
        EXPECT_EQ(creates[k].r[1], names[k]);
        EXPECT_EQ(creates[k].r[2], 39u);
        EXPECT_EQ(creates[k].r[3], 240u);
        EXPECT_EQ(creates[k].stack[0], kStageTask);
    }
    // Piece 0: layer 1 (flag 1), the first depth step of its layer.
    EXPECT_EQ(mem.get8(work(0) + sp::kLayer), 1);
    EXPECT_EQ(mem.get16(work(0) + sp::kShape), 0);
    EXPECT_EQ(f32(work(0) + sp::kDepth), 100.0f - 2.0f);
    EXPECT_EQ(f32(work(0) + sp::kScaleX), 1.0f);
    EXPECT_EQ(f32(work(0) + sp::kScaleY), 2.0f);
    const u32 q0 = work(0) + sp::kQuad;
    EXPECT_EQ(mem.get32(q0 + sq::kTextureSet), 0x8c12a914u);
    EXPECT_EQ(mem.get32(q0 + sq::kFilterWord), 0x2000u);
    EXPECT_EQ(mem.get32(q0 + sq::kHeaderSelect), 1u);
    EXPECT_EQ(mem.get8(q0 + sq::kFlipBits), 1);
    EXPECT_EQ(mem.get8(q0 + sq::kUntextured), 0);
    EXPECT_EQ(mem.get16(q0 + sq::kTexture), 0);
    EXPECT_EQ(mem.get16(q0 + sq::kWidth), 64);
    EXPECT_EQ(mem.get16(q0 + sq::kHeight), 96);
    // Layer 1's span: 400 - 200 = 200, subtracted on x by anchor bit 3.
    EXPECT_EQ(s16(mem.get16(work(0) + sp::kPosX)), 300);
    EXPECT_EQ(s16(mem.get16(work(0) + sp::kPosY)), 300);
    EXPECT_EQ(f32(vertex(0, 0) + quad_vertex::kU), 0.25f);
    EXPECT_EQ(f32(vertex(0, 3) + quad_vertex::kV), 0.25f + 0.75f);
    for (u32 v = 0; v < 4; ++v) EXPECT_EQ(mem.get32(vertex(0, v) + quad_vertex::kBaseColour), 0x80ffffffu);

    // Piece 1: a colour rectangle on layer 0 (flag 0), scale 0.99 → 0.
    EXPECT_EQ(f32(work(1) + sp::kDepth), 50.0f - 1.0f);
    EXPECT_EQ(f32(work(1) + sp::kScaleX), 0.0f);
    const u32 q1 = work(1) + sp::kQuad;
    EXPECT_EQ(mem.get32(q1 + sq::kFilterWord), 0u);  // mode 3
    EXPECT_EQ(mem.get32(q1 + sq::kHeaderSelect), 0u);
    EXPECT_EQ(mem.get8(q1 + sq::kUntextured), 1);
    EXPECT_EQ(mem.get16(q1 + sq::kWidth), 100);
    EXPECT_EQ(mem.get16(q1 + sq::kHeight), 50);
    EXPECT_EQ(f32(vertex(1, 3) + quad_vertex::kU), 1.0f);
    EXPECT_EQ(f32(vertex(1, 3) + quad_vertex::kV), 1.0f);
    const u32 colours[] = {0x51111111, 0x40222222, 0x40333333, 0x40444444};
    for (u32 v = 0; v < 4; ++v) EXPECT_EQ(mem.get32(vertex(1, v) + quad_vertex::kBaseColour), colours[v]);
    EXPECT_EQ(s16(mem.get16(work(1) + sp::kPosX)), 10);
    EXPECT_EQ(s16(mem.get16(work(1) + sp::kPosY)), 20);

    // Piece 2: at the parent's anchored point plus its own x and y; its own layer 0.
    EXPECT_EQ(mem.get8(work(2) + sp::kLayer), 0);
    EXPECT_EQ(s16(mem.get16(work(2) + sp::kPosX)), 300 + 5);
    EXPECT_EQ(s16(mem.get16(work(2) + sp::kPosY)), 300 + 6);
    EXPECT_EQ(mem.get32(vertex(2, 0) + quad_vertex::kBaseColour), 0x00ffffffu);
    EXPECT_EQ(f32(work(2) + sp::kDepth), 50.0f - (1.0f + 0.5f));  // layer 0's second step
    EXPECT_EQ(mem.get8(layer_at(0) + kLiPieceDepthCount), 2);
    EXPECT_EQ(mem.get8(layer_at(1) + kLiPieceDepthCount), 1);
}

TEST_F(StagePieces, HandlerQueuesUnlessHidden) {
    mem.put32(kTasks + task::kData, work(0));
    mem.put8(work(0) + sp::kLayer, 0x81);
    mem.put_float(work(0) + sp::kScaleX, 1.5f);
    mem.put_float(work(0) + sp::kScaleY, 2.5f);
    stubs.stub(kDraw, {.action = [](sh4::Ctx& c, Memory& m) {
                           m.write32(0x8c520000, fpu_bits(c.fr[4]));
                           m.write32(0x8c520004, fpu_bits(c.fr[5]));
                       }});
    for (u16 flags : {u16(0x0002), u16(0x00fd)}) {
        SCOPED_TRACE(flags);
        mem.put16(kFlags, flags);
        stubs.calls.clear();
        ctx.r[4] = kTasks;
        ASSERT_TRUE(run(fn_8c08617c));
        const auto draws = stubs.calls_to(kDraw);
        if (flags & 2) {
            EXPECT_TRUE(draws.empty());
            continue;
        }
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].r[0], work(0) + sp::kPosX);
        EXPECT_EQ(draws[0].r[1], work(0) + sp::kQuad);
        EXPECT_EQ(draws[0].r[2], 0xffffff81u);  // the layer byte sign-extended
        EXPECT_EQ(draws[0].r[3], 0u);
        EXPECT_EQ(draws[0].pr, 0x8c0861b0u);
        EXPECT_EQ(f32(0x8c520000), 1.5f);
        EXPECT_EQ(f32(0x8c520004), 2.5f);
    }
}

}  // namespace
}  // namespace orvex::gen::test
