#pragma once

// Steps shared by the fight's bar drawers: a strip of vertex pairs across a BarQuad, built on
// the drawer's stack frame, and the mark at a fraction of the bar.

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/fight_display.h"

namespace orvex::gen::bar_strips {

// The x of the mark at value / scale of the quad's width: FLOAT, FDIV, then one FMAC
// (x0 + w * f, one rounding). Leaves the mark in fr3; fr0-fr2 and fpul are scratch. With
// `floor_zero` a negative value counts as 0.
inline u32 mark(Fn& f, u32 quad, u32 value, u32 scale, bool floor_zero) {
    namespace bq = fight_display::bar_quad;
    f.c.fpul = value;
    fpu::float_(f.c, 1);
    if (floor_zero && f.c.fr[1] < 0.0f) f.c.fr[1] = 0.0f;
    f.fld(2, scale);
    fpu::fdiv(f.c, 2, 1);
    f.fld(0, quad + bq::kX2);
    f.fld(3, quad + bq::kX0);
    fpu::fsub(f.c, 3, 0);
    fpu::fmac(f.c, 1, 3);
    return fpu::bits(f.c.fr[3]);
}

// Vertex i of the strip at `strip`: x, then y from the top edge (even i) or the bottom edge
// (odd i), then z of corner 0.
inline void vertex(Fn& f, u32 strip, u32 quad, u32 i, u32 x_bits) {
    namespace bq = fight_display::bar_quad;
    const u32 v = strip + fight_display::kStripVertexSize * i;
    f.st32(v, x_bits);
    f.st32(v + 4, f.ld32(quad + (i % 2 == 0 ? bq::kY0 : bq::kY1)));
    f.st32(v + 8, f.ld32(quad + bq::kZ0));
}

inline void colour(Fn& f, u32 strip, u32 i, u32 argb) {
    f.st32(strip + fight_display::kStripVertexSize * i + 12, argb);
}

inline u32 alpha(Fn& f, u32 quad) { return (f.ld8(quad + fight_display::bar_quad::kOpacity) & 0xff) << 24; }

}  // namespace orvex::gen::bar_strips
