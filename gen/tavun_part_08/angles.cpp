// Angle helpers: single precision on the float registers, intermediate values in a guest stack
// frame of their own. Every constant is read from the literal pools of the program image.
#include "gen/tavun_part_08/angles.h"

#include "gen/fpu.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kA1 = 0x8c096ea4, kA2 = 0x8c096ea8, kA3 = 0x8c096eac;
constexpr u32 kA4 = 0x8c096f34, kA5 = 0x8c096f38, kA6 = 0x8c096f3c, kA7 = 0x8c096f40;
constexpr u32 kWrap = 0x8c0970bc;
constexpr u32 kQ1 = 0x8c097010, kQ2 = 0x8c097014, kQ3 = 0x8c097048, kQ4 = 0x8c09704c;
constexpr u32 kR1 = 0x8c096fa0, kR2 = 0x8c096fa4, kR3 = 0x8c096fa8, kR4 = 0x8c097008;
constexpr u32 kR5 = 0x8c09700c, kR6 = 0x8c096fac;
constexpr u32 kArcTangent = 0x8c0fc6a0;
constexpr u32 kWholeTurn = 360;
}  // namespace

// Frame: [r15+8] = x, [r15+4] = y, [r15] = the quadrant across the arc tangent.
TAVUN_FUNCTION(fn_8c096dc2) {
    Fn f(ctx, mem, resume_pc, 0x8c096dc2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096dc2: goto entry;
    case 0x8c096e1a: goto have_atan;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.fst(4, r[15] + 8);
    f.fst(5, r[15] + 4);
    if (ctx.fr[4] < 0.0f) r[1] = ctx.fr[5] < 0.0f ? 2 : 1;
    else r[1] = ctx.fr[5] < 0.0f ? 3 : 0;
    f.st32(r[15], r[1]);
    fpu::fabs_(ctx, 4);
    fpu::fabs_(ctx, 5);
    fpu::fdiv(ctx, 4, 5);  // |y| / |x|
    ctx.fr[4] = ctx.fr[5];
    f.call(kArcTangent, fn_8c0fc6a0, 0x8c096e1a);
have_atan:
    r[1] = f.ld32(r[15]);
    if (r[1] < 2) {
        f.fld(1, kA1);
        fpu::fmul(ctx, 1, 0);
        fpu::ftrc(ctx, 0);
        fpu::float_(ctx, 1);
        f.fld(2, kA2);
        fpu::fmul(ctx, 2, 1);  // t x A2
        if (r[1] == 0) {
            ctx.fr[0] = ctx.fr[1];
        } else {
            f.fld(0, kA3);
            fpu::fsub(ctx, 1, 0);
        }
    } else {
        f.fld(1, kA4);
        fpu::fmul(ctx, 1, 0);
        fpu::ftrc(ctx, 0);
        fpu::float_(ctx, 1);
        if (r[1] == 2) {
            f.fld(0, kA6);
            f.fld(2, kA5);
            fpu::fmac(ctx, 1, 2);  // A6 x t + A5, one rounding
            ctx.fr[0] = ctx.fr[2];
        } else {
            f.fld(2, kA6);
            fpu::fmul(ctx, 2, 1);
            f.fld(0, kA7);
            fpu::fsub(ctx, 1, 0);
        }
    }
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Reference angle. Frame: [r15+4] = x, [r15] = the result word. Above R4 no result is written
// and fr0 takes whatever that word held: the stale stack word at entry r15 - 8.
TAVUN_FUNCTION(fn_8c096f44) {
    Fn f(ctx, mem, resume_pc, 0x8c096f44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096f44: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.fst(4, r[15] + 4);
    f.fld(1, kR1);
    if (!(ctx.fr[4] > ctx.fr[1])) {
        f.fst(4, r[15]);
        goto done;
    }
    f.fld(1, kR2);
    if (!(ctx.fr[4] > ctx.fr[1])) {
        fpu::fsub(ctx, 4, 1);  // R2 - x
        f.fst(1, r[15]);
        goto done;
    }
    f.fld(1, kR3);
    if (!(ctx.fr[4] > ctx.fr[1])) {
        f.fld(1, kR6);
        fpu::fadd(ctx, 4, 1);  // x + R6
        f.fst(1, r[15]);
        goto done;
    }
    f.fld(1, kR4);
    if (!(ctx.fr[4] > ctx.fr[1])) {
        f.fld(1, kR5);
        fpu::fsub(ctx, 4, 1);  // R5 - x
        f.fst(1, r[15]);
    }
done:
    f.fld(0, r[15]);
    r[15] += 8;
    return f.rts();
}

// Quadrant. Frame: [r15+4] = x, [r15] = the result.
TAVUN_FUNCTION(fn_8c096fd6) {
    Fn f(ctx, mem, resume_pc, 0x8c096fd6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096fd6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.fst(4, r[15] + 4);
    r[0] = 0;
    for (u32 bound : {kQ1, kQ2, kQ3, kQ4}) {
        f.fld(1, bound);
        if (!(ctx.fr[4] > ctx.fr[1])) break;
        r[0] = r[0] == 3 ? 0 : r[0] + 1;
    }
    f.st32(r[15], r[0]);
    r[0] = f.ld32(r[15]);
    r[15] += 8;
    return f.rts();
}

// Wrap. Frame: [r15+4] = x, [r15] = the result. n x 360 is a 32-bit product (modulo 2^32).
TAVUN_FUNCTION(fn_8c097050) {
    Fn f(ctx, mem, resume_pc, 0x8c097050);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097050: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.fst(4, r[15] + 4);
    f.fst(4, r[15]);
    f.fld(1, kWrap);
    if (!(ctx.fr[4] < ctx.fr[1])) {
        ctx.fr[2] = ctx.fr[4];
        fpu::fdiv(ctx, 1, 2);
        fpu::ftrc(ctx, 2);
        r[1] = ctx.fpul * kWholeTurn;
        ctx.fpul = r[1];
        fpu::float_(ctx, 2);
        ctx.fr[0] = ctx.fr[4];
        fpu::fsub(ctx, 2, 0);
        f.fst(0, r[15]);
    }
    if (ctx.fr[4] < 0.0f) {
        ctx.fr[2] = ctx.fr[4];
        fpu::fdiv(ctx, 1, 2);
        fpu::ftrc(ctx, 2);
        r[1] = ctx.fpul * kWholeTurn;
        ctx.fpul = r[1];
        fpu::float_(ctx, 2);
        ctx.fr[0] = ctx.fr[4];
        fpu::fsub(ctx, 2, 0);
        fpu::fadd(ctx, 1, 0);
        f.fst(0, r[15]);
    }
    f.fld(0, r[15]);
    r[15] += 8;
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c096dc2, fn_8c096dc2, 0x8c096f44),
    TAVUN_ROW(0x8c096f44, fn_8c096f44, 0x8c096fd6),
    TAVUN_ROW(0x8c096fd6, fn_8c096fd6, 0x8c097050),
    TAVUN_ROW(0x8c097050, fn_8c097050, 0x8c0970c0),
};

}  // namespace orvex::gen
