// Vertex projection for textured strips: FTRV by XMTRX, q = w' / -z', screen = (scaled * q) +
// offset, each operation rounded to single precision. Records are stored pre-decrementing
// from r6, so they read offset colour, base colour, V, U, q, Y, X.
#include "gen/tavun_part_00/vertex_projection.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kFarLimit = 0x8c13d63c;
constexpr u32 kNearLimit = 0x8c13d640;
constexpr u32 kRecord = 28;

void store_pre(Fn& f, u32 value) {
    f.r[6] -= 4;
    f.st32(f.r[6], value);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0157d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0157d4);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0157d4: goto entry;
    case 0x8c0157f2: goto vertex;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(fpu::bits(fr[13]));
    f.push(fpu::bits(fr[12]));
    r[0] = 0;
    r[6] += kRecord;
    fr[8] = fr[4];
    fr[9] = fr[5];
    fr[13] = fpu::from_bits(f.ld32(kFarLimit));
    fr[12] = fpu::from_bits(f.ld32(kNearLimit));
vertex:
    fr[0] = fpu::from_bits(f.ld32(r[4]));
    fr[1] = fpu::from_bits(f.ld32(r[4] + 4));
    fr[2] = fpu::from_bits(f.ld32(r[4] + 8));
    fr[3] = 1.0f;
    fpu::ftrv(ctx, 0);
    fr[10] = fpu::from_bits(f.ld32(r[4] + 12));
    fpu::fneg(ctx, 2);
    fpu::fcmp_gt(ctx, 13, 2);
    fr[5] = fpu::from_bits(f.ld32(r[4] + 16));
    fpu::fdiv(ctx, 2, 3);
    if (ctx.t) {
        r[0] = 0xffffffff;
        goto done;
    }
    fpu::fmul(ctx, 8, 0);
    fpu::fcmp_gt(ctx, 12, 2);
    fr[4] = fpu::from_bits(f.ld32(r[4] + 20));
    r[3] = f.ld32(r[4] + 24);
    fpu::fmul(ctx, 9, 1);
    fpu::fmul(ctx, 3, 1);
    fpu::fadd(ctx, 7, 1);
    fpu::fmul(ctx, 3, 0);
    fpu::fadd(ctx, 6, 0);
    store_pre(f, fpu::bits(fr[0]));
    store_pre(f, fpu::bits(fr[1]));
    store_pre(f, fpu::bits(fr[3]));
    store_pre(f, fpu::bits(fr[10]));
    store_pre(f, fpu::bits(fr[5]));
    store_pre(f, fpu::bits(fr[4]));
    store_pre(f, r[3]);
    r[6] += 2 * kRecord;
    if (!ctx.t) r[0] = 1;
    r[4] += kRecord;
    r[5] -= 1;
    if (r[5] != 0) {
        f.loop_head(0x8c0157f2);
        goto vertex;
    }
done:
    fr[12] = fpu::from_bits(f.pop());
    fr[13] = fpu::from_bits(f.pop());
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0157d4, fn_8c0157d4, 0x8c015844),
};

}  // namespace orvex::gen
