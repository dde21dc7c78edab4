// Fixed-point and float conversions. Each scale factor is read from the program image at every
// call.
#include "gen/tavun_part_08/conversions.h"

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kFractionDivisor = 0x8c09514c;
constexpr u32 kTruncateFactor = 0x8c09517c;
constexpr u32 kFixedDivisor = 0x8c0951a4;
}  // namespace

// 8.8 to float on a 12-byte frame: the value at +10, hi at +0, lo at +1, the sum at +4. Leaves
// fr0 = fr3 = hi + lo / K, fr1 = hi, fr2 = K, FPUL = r3 = hi, r0 = 4; 29 cycles.
TAVUN_FUNCTION(fn_8c095110) {
    Fn f(ctx, mem, resume_pc, 0x8c095110, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095110: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(29);
    r[15] -= 12;
    f.st16(r[15] + 10, r[4]);
    r[3] = (r[4] >> 8) & 0xff;
    r[2] = r[4] & 0xff;
    f.st8(r[15] + 0, r[3]);
    f.st8(r[15] + 1, r[2]);
    ctx.fpul = r[2];
    fpu::float_(ctx, 3);
    f.fld(2, kFractionDivisor);
    fpu::fdiv(ctx, 2, 3);
    ctx.fpul = r[3];
    fpu::float_(ctx, 1);
    fpu::fadd(ctx, 1, 3);
    r[0] = 4;
    f.fst(3, r[15] + r[0]);
    ctx.fr[0] = ctx.fr[3];
    r[15] += 12;
    return f.rts();
}

// fr4 x the factor, truncated toward zero with saturation (NaN gives 0x80000000).
TAVUN_FUNCTION(fn_8c095156) {
    Fn f(ctx, mem, resume_pc, 0x8c095156);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095156: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.fld(0, kTruncateFactor);
    fpu::fmul(ctx, 4, 0);
    fpu::ftrc(ctx, 0);
    r[0] = ctx.fpul;
    return f.rts();
}

// Signed r4 / the divisor.
TAVUN_FUNCTION(fn_8c095180) {
    Fn f(ctx, mem, resume_pc, 0x8c095180);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095180: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fpul = r[4];
    fpu::float_(ctx, 0);
    f.fld(1, kFixedDivisor);
    fpu::fdiv(ctx, 1, 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c095110, fn_8c095110, 0x8c095156),
    TAVUN_ROW(0x8c095156, fn_8c095156, 0x8c095180),
    TAVUN_ROW(0x8c095180, fn_8c095180, 0x8c0951d8),
};

}  // namespace orvex::gen
