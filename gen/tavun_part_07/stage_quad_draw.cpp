// A stage layer's parallax offset and the stage quad drawing, which works the same two offsets
// out in its own body.
#include "gen/tavun_part_07/stage_quad_draw.h"

#include "gen/fpu.h"
#include "gen/records/quad_vertex.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/records/stage_quad.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;
using namespace stage_quad;

inline constexpr u32 kDrawListAppend = 0x8c092cfc;
inline constexpr u32 kStripDraw = 0x8c0932d8;

// offset = trunc(((camera - home) / home) × (extent - extent × factor)), single precision, each
// operation rounded; fr1-fr3 scratch.
u32 axis_offset(Fn& f, u32 camera, u32 home, u32 extent, u32 factor) {
    f.c.fpul = f.ld16(home);
    fpu::float_(f.c, 2);
    f.c.fpul = f.ld16(camera);
    fpu::float_(f.c, 1);
    fpu::fsub(f.c, 2, 1);
    fpu::fdiv(f.c, 2, 1);
    f.c.fpul = f.ld16(extent) & 0xffff;
    fpu::float_(f.c, 2);
    f.fld(3, factor);
    fpu::fmul(f.c, 2, 3);
    fpu::fsub(f.c, 3, 2);
    fpu::fmul(f.c, 2, 1);
    fpu::ftrc(f.c, 1);
    return f.c.fpul;
}

// r2 = the x offset (16 bits, sign-extended), r3 = the y offset (32 bits) of the layer entry at
// `layer`.
void parallax_offsets(Fn& f, u32 layer) {
    f.r[2] = u32(s32(s16(axis_offset(f, kCameraX, kCameraHomeX, kExtentX, layer + kLiParallaxX))));
    f.r[3] = axis_offset(f, kCameraY, kCameraHomeY, kExtentY, layer + kLiParallaxY);
}

}  // namespace

// Both offsets are worked out whichever axis is asked for.
TAVUN_FUNCTION(fn_8c08651c) {
    Fn f(ctx, mem, resume_pc, 0x8c08651c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08651c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    parallax_offsets(f, layer_at(r[4]));
    r[0] = r[5] == 0 ? r[2] : r[3];
    return f.rts();
}

// r14 = the quad across the calls (pushed with pr). X and Y in fr6 and fr7, the far corner in
// fr8 and fr9; all four vertices are written before the first call.
TAVUN_FUNCTION(fn_8c08660c) {
    Fn f(ctx, mem, resume_pc, 0x8c08660c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08660c: goto entry;
    case 0x8c086614: goto queued;
    case 0x8c086618: goto filtered;
    case 0x8c08661c: goto set_bound;
    case 0x8c086620: goto texture_bound;
    case 0x8c086624: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    // Both offsets go through 16 bits here.
    parallax_offsets(f, layer_at(r[6] & 0xff));
    r[3] = u32(s32(s16(r[3])));
    r[0] = f.ld16(r[4] + kPosX) + f.ld16(r[14] + kOffsetX) + r[2] + f.ld16(kShakeOffsetX);
    r[1] = f.ld16(r[4] + kPosY) + f.ld16(r[14] + kOffsetY) + r[3] + f.ld16(kShakeOffsetY);
    ctx.fpul = r[0];
    fpu::float_(ctx, 6);
    ctx.fpul = r[1];
    fpu::float_(ctx, 7);
    ctx.fpul = f.ld16(r[14] + stage_quad::kWidth) & 0xffff;
    fpu::float_(ctx, 8);
    fpu::fmul(ctx, 4, 8);
    ctx.fpul = f.ld16(r[14] + stage_quad::kHeight) & 0xffff;
    fpu::float_(ctx, 9);
    fpu::fmul(ctx, 5, 9);
    r[1] = f.ld8(r[14] + kFlipBits);
    // fr8 = the far x, fr9 = the far y.
    if (r[1] & 2) {
        fpu::fneg(ctx, 8);
    }
    fpu::fadd(ctx, 6, 8);
    if (r[1] & 1) {
        fpu::fneg(ctx, 9);
    }
    fpu::fadd(ctx, 7, 9);
    r[2] = r[14] + kVertices;
    f.fst(6, r[2] + quad_vertex::kX);
    f.fst(6, r[2] + quad_vertex::kSize + quad_vertex::kX);
    f.fst(8, r[2] + 2 * quad_vertex::kSize + quad_vertex::kX);
    f.fst(8, r[2] + 3 * quad_vertex::kSize + quad_vertex::kX);
    f.fst(7, r[2] + quad_vertex::kY);
    f.fst(9, r[2] + quad_vertex::kSize + quad_vertex::kY);
    f.fst(7, r[2] + 2 * quad_vertex::kSize + quad_vertex::kY);
    f.fst(9, r[2] + 3 * quad_vertex::kSize + quad_vertex::kY);
    r[3] = f.ld32(r[4] + kPosDepth);
    for (u32 k = 0; k < quad_vertex::kCount; ++k) f.st32(r[2] + quad_vertex::kSize * k + quad_vertex::kZ, r[3]);
    if (r[7] == 0) {
        r[4] = r[14];
        r[5] = 0;
        f.call(kDrawListAppend, fn_8c092cfc, 0x8c086614);
        goto leave;
    }
    r[4] = f.ld32(r[14] + kFilterWord);
    f.call(0x8c010516, fn_8c010516, 0x8c086618);
filtered:
    r[4] = f.ld32(r[14] + kTextureSet);
    f.call(0x8c01306a, fn_8c01306a, 0x8c08661c);
set_bound:
    r[4] = f.ld16(r[14] + kTexture);
    f.call(0x8c01307c, fn_8c01307c, 0x8c086620);
texture_bound:
    r[4] = r[14] + kVertices;
    r[5] = quad_vertex::kCount;
    r[6] = f.ld32(r[14] + kHeaderSelect);
    r[7] = 0;
    f.call(kStripDraw, fn_8c0932d8, 0x8c086624);
drawn:
queued:
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08651c, fn_8c08651c, 0x8c08660c),
    TAVUN_ROW(0x8c08660c, fn_8c08660c, 0x8c086920),
};

}  // namespace orvex::gen
