// Per-layer depths, anchored positions and quad texture coordinates and colours. All four are
// leaves: scratch r0-r3 and fr0-fr3 (with fpul) only.
#include "gen/tavun_part_07/stage_quads.h"

#include "gen/fpu.h"
#include "gen/records/quad_vertex.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;

inline constexpr u32 kPieceDepthSpacing = 0x8c0859a0;   // f32
inline constexpr u32 kObjectDepthSpacing = 0x8c085938;  // f32

// span = trunc(e - e × factor) as s16, e the unsigned extent at `extent`, the factor at
// `factor`; fr1-fr2 scratch.
u32 parallax_span(Fn& f, u32 extent, u32 factor) {
    f.c.fpul = f.ld16(extent) & 0xffff;
    fpu::float_(f.c, 1);
    f.fld(2, factor);
    fpu::fmul(f.c, 1, 2);
    fpu::fsub(f.c, 2, 1);
    fpu::ftrc(f.c, 1);
    return u32(s32(s16(f.c.fpul)));
}

// One vertex's (u, v) from two float registers, base colour white, offset colour 0.
void textured_vertex(Fn& f, u32 v, unsigned fu, unsigned fv) {
    f.fst(fu, v + quad_vertex::kU);
    f.fst(fv, v + quad_vertex::kV);
    f.st32(v + quad_vertex::kBaseColour, 0xffffffffu);
    f.st32(v + quad_vertex::kOffsetColour, 0);
}

void coloured_vertex(Fn& f, u32 v, u32 colour, u32 alpha_word) {
    f.st32(v + quad_vertex::kBaseColour, (alpha_word << 24) | colour);
    f.st32(v + quad_vertex::kOffsetColour, 0);
}

}  // namespace

// depth = spacing × count + base as one fused multiply-add; the count then steps (8-bit).
TAVUN_FUNCTION(fn_8c0858c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0858c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0858c4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = layer_at(r[4] & 0xff);
    if ((r[5] & 0xff) == 0) {
        r[2] = r[1] + kLiPieceDepthCount;
        r[3] = kPieceDepthSpacing;
        r[1] += kLiPieceDepthBase;
    } else {
        r[2] = r[1] + kLiObjectDepthCount;
        r[3] = kObjectDepthSpacing;
        r[1] += kLiObjectDepthBase;
    }
    r[0] = f.ld8(r[2]) & 0xff;
    ctx.fpul = r[0];
    fpu::float_(ctx, 0);
    f.fld(1, r[3]);
    f.fld(2, r[1]);
    fpu::fmac(ctx, 1, 2);
    ctx.fr[0] = ctx.fr[2];
    f.st8(r[2], r[0] + 1);
    return f.rts();
}

// u_start = fr4 / fr8 (fr0), u_end = fr6 / fr8 + u_start (fr2), v likewise (fr1, fr3).
TAVUN_FUNCTION(fn_8c085aa4) {
    Fn f(ctx, mem, resume_pc, 0x8c085aa4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c085aa4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[0] = ctx.fr[4];
    fpu::fdiv(ctx, 8, 0);
    ctx.fr[2] = ctx.fr[6];
    fpu::fdiv(ctx, 8, 2);
    fpu::fadd(ctx, 0, 2);
    ctx.fr[1] = ctx.fr[5];
    fpu::fdiv(ctx, 9, 1);
    ctx.fr[3] = ctx.fr[7];
    fpu::fdiv(ctx, 9, 3);
    fpu::fadd(ctx, 1, 3);
    textured_vertex(f, r[4], 0, 1);
    textured_vertex(f, r[4] + quad_vertex::kSize, 0, 3);
    textured_vertex(f, r[4] + 2 * quad_vertex::kSize, 2, 1);
    textured_vertex(f, r[4] + 3 * quad_vertex::kSize, 2, 3);
    return f.rts();
}

// Base colour k = (alpha << 24) | colour k, the alpha the low 16 bits of stack word 1.
TAVUN_FUNCTION(fn_8c085b90) {
    Fn f(ctx, mem, resume_pc, 0x8c085b90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c085b90: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[15] + 4);
    coloured_vertex(f, r[4], r[5], r[1]);
    coloured_vertex(f, r[4] + quad_vertex::kSize, r[6], r[1]);
    coloured_vertex(f, r[4] + 2 * quad_vertex::kSize, r[7], r[1]);
    coloured_vertex(f, r[4] + 3 * quad_vertex::kSize, f.stack_word(0), r[1]);
    return f.rts();
}

// Anchor bit 3 subtracts the x span, else bit 2 adds it; bit 0 subtracts the y span, else bit 1
// adds it. r2 = span x, r3 = span y, r1 the anchor bits.
TAVUN_FUNCTION(fn_8c085c10) {
    Fn f(ctx, mem, resume_pc, 0x8c085c10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c085c10: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = layer_at(r[4]);
    r[2] = parallax_span(f, kExtentX, r[0] + kLiParallaxX);
    r[3] = parallax_span(f, kExtentY, r[0] + kLiParallaxY);
    r[1] = f.ld8(r[5]) & 0xff;
    r[0] = f.ld16(r[5] + 2);
    if (r[1] & 8) r[0] -= r[2];
    else if (r[1] & 4) r[0] += r[2];
    f.st16(r[7], f.ld16(r[6] + 2) + r[0]);
    r[0] = f.ld16(r[5] + 4);
    if (r[1] & 1) r[0] -= r[3];
    else if (r[1] & 2) r[0] += r[3];
    f.st16(r[7] + 2, f.ld16(r[6] + 4) + r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0858c4, fn_8c0858c4, 0x8c0859a4),
    TAVUN_ROW(0x8c085aa4, fn_8c085aa4, 0x8c085b90),
    TAVUN_ROW(0x8c085b90, fn_8c085b90, 0x8c085c10),
    TAVUN_ROW(0x8c085c10, fn_8c085c10, 0x8c085d20),
};

}  // namespace orvex::gen
