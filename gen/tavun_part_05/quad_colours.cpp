// Texture coordinates and colours of an element's quad, in single precision through the FPU
// helpers: fr4/fr6 = u left/right, fr5/fr7 = v top/bottom; fr0-fr2 are scratch.
#include "gen/tavun_part_05/quad_colours.h"

#include "gen/fpu.h"
#include "gen/records/quad_vertex.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace quad_vertex;

namespace {

// fr[n] = float(s32 v) through FPUL.
void to_float(sh4::Ctx& ctx, unsigned n, u32 v) {
    ctx.fpul = v;
    fpu::float_(ctx, n);
}

u32 s16_of(u32 v) { return u32(s32(s16(u16(v)))); }

}  // namespace

TAVUN_FUNCTION(fn_8c0617dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0617dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0617dc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = s16_of(r[5]);
    r[6] = s16_of(r[6]);
    r[7] = s16_of(r[7]);
    r[1] = s16_of(f.ld32(r[15] + 4));  // W
    r[2] = s16_of(f.ld32(r[15] + 8));  // H
    to_float(ctx, 1, r[1]);
    to_float(ctx, 2, r[2]);
    to_float(ctx, 4, r[5]);
    fpu::fdiv(ctx, 1, 4);
    to_float(ctx, 5, r[6]);
    fpu::fdiv(ctx, 2, 5);
    to_float(ctx, 6, r[5] + r[7]);
    fpu::fdiv(ctx, 1, 6);
    to_float(ctx, 7, r[6] + s16_of(f.ld32(r[15])));
    fpu::fdiv(ctx, 2, 7);
    r[3] = f.ld32(r[15] + 12);
    for (u32 i = 0; i < kCount; ++i) {
        const u32 vertex = r[4] + kSize * i;
        f.fst(i < 2 ? 4 : 6, vertex + kU);
        f.fst(i % 2 == 0 ? 5 : 7, vertex + kV);
        f.st32(vertex + kBaseColour, r[3]);
        f.st32(vertex + kOffsetColour, 0);
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c061fba) {
    Fn f(ctx, mem, resume_pc, 0x8c061fba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061fba: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + kBaseColour) & 0x00ffffff) | ((r[5] & 0xff) << 24);
    for (u32 i = 0; i < kCount; ++i) f.st32(r[4] + kSize * i + kBaseColour, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0617dc, fn_8c0617dc, 0x8c0618ee),
    TAVUN_ROW(0x8c061fba, fn_8c061fba, 0x8c062010),
};

}  // namespace orvex::gen
