// Splitting doubles for the decimal conversion: classification, unpacking into sign, biased
// exponent and significand bytes, frexp, modf and the decimal exponent estimate. A double on
// the stack is little-endian: low word first, the sign and exponent in the half at offset 6.
#include "gen/fpu.h"
#include "gen/records/libc.h"
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_bytenum.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

u32 ub(Fn& f, u32 a) { return f.ld8(a) & 0xff; }

// dr4 stored at a: fr5 (low word) at a, fr4 (high word) at a + 4.
void store_dr(Fn& f, unsigned n, u32 a) {
    f.st32(a, fpu::bits(f.c.fr[n + 1]));
    f.st32(a + 4, fpu::bits(f.c.fr[n]));
}
void load_dr(Fn& f, unsigned n, u32 a) {
    f.c.fr[n + 1] = fpu::from_bits(f.ld32(a));
    f.c.fr[n] = fpu::from_bits(f.ld32(a + 4));
}
// A 32-bit literal loaded into both halves of a register pair.
void load_pair(Fn& f, unsigned n, u32 literal) {
    const u32 w = f.ld32(literal);
    f.c.fr[n] = fpu::from_bits(w);
    f.c.fr[n + 1] = fpu::from_bits(w);
}
void set_pr(Fn& f) { sh4::write_fpscr(f.c, f.c.fpscr | fpu::kPr); }
void single_mode(Fn& f) { sh4::write_fpscr(f.c, f.c.fpscr & 0xffe7ffffu); }
void all_ones(Fn& f) {
    f.c.fr[0] = fpu::from_bits(0xffffffffu);
    f.c.fr[1] = fpu::from_bits(0xffffffffu);
}

}  // namespace

// Classifier: r0 = 0 finite, 1 NaN, 2 infinity.
TAVUN_FUNCTION(fn_8c108524) {
    Fn f(ctx, mem, resume_pc, 0x8c108524);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108524: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    store_dr(f, 4, r[15]);
    r[1] = f.ld32(r[15] + 4);
    r[2] = f.ld32(r[15]);
    if ((r[1] & 0x7ff00000u) != 0x7ff00000u) r[0] = 0;
    else r[0] = ((r[1] & 0xfffffu) != 0 || r[2] != 0) ? 1 : 2;
    r[15] += 8;
    return f.rts();
}

// Unpacker: r4 the sign byte, r5 the 16-bit biased exponent, r6 the 7 significand bytes, dr4
// the double. r14 r4, r13 r5, r12 r6; the double at r15, a 4-byte scratch at r15 + 8.
TAVUN_FUNCTION(fn_8c108238) {
    Fn f(ctx, mem, resume_pc, 0x8c108238);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108238: goto entry;
    case 0x8c108270: goto high_laid;
    case 0x8c108280: goto high_copied;
    case 0x8c108290: goto low_laid;
    case 0x8c1082a0: goto low_copied;
    case 0x8c1082b0: goto shifted;
    case 0x8c1082c0: goto normalise;
    case 0x8c1082d0: goto normalise_shifted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    store_dr(f, 4, r[15]);
    r[1] = f.ld16(r[15] + 6);
    f.st8(r[14], (r[1] & 0x8000) ? 0xff : 0x01);
    f.st16(r[13], (r[1] & 0x7ff0) >> 4);
    single_mode(f);
    r[4] = r[15] + 8;
    r[5] = r[15] + 4;
    f.call(0x8c108620, fn_8c108620, 0x8c108270);
high_laid:
    single_mode(f);
    r[4] = r[12];
    r[5] = r[15] + 9;
    r[6] = 3;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c108280);
high_copied:
    single_mode(f);
    r[4] = r[15] + 8;
    r[5] = r[15];
    f.call(0x8c108620, fn_8c108620, 0x8c108290);
low_laid:
    single_mode(f);
    r[4] = r[12] + 3;
    r[5] = r[15] + 8;
    r[6] = 4;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c1082a0);
low_copied:
    single_mode(f);
    r[4] = r[12];
    r[5] = 7;
    r[6] = 3;
    f.call(0x8c1080c4, fn_8c1080c4, 0x8c1082b0);
shifted:
    if (s32(s16(f.ld16(r[13]))) > 0) {
        f.st8(r[12], ub(f, r[12]) | 0x80);
        goto done;
    }
    f.st16(r[13], 1);
    f.st8(r[12], ub(f, r[12]) & 0x7f);
normalise:
    if (ub(f, r[12]) & 0x80) goto done;
    single_mode(f);
    r[4] = r[12];
    r[5] = 7;
    r[6] = 1;
    f.call(0x8c1080c4, fn_8c1080c4, 0x8c1082d0);
normalise_shifted:
    f.st16(r[13], f.ld16(r[13]) - 1);
    f.loop_head(0x8c1082c0);
    goto normalise;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// frexp: r4 the exponent out, dr4 x; dr0 = the fraction in [0.5, 1) with the sign of x.
// r14 r4; x at r15, its bytes most significant first at r15 + 8.
TAVUN_FUNCTION(fn_8c107e26) {
    Fn f(ctx, mem, resume_pc, 0x8c107e26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107e26: goto entry;
    case 0x8c107e40: goto classified;
    case 0x8c107e80: goto high_laid;
    case 0x8c107e88: goto low_laid;
    case 0x8c107e90: goto normalise;
    case 0x8c107ea0: goto normalise_shifted;
    case 0x8c107eb0: goto high_back;
    case 0x8c107eb8: goto low_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    store_dr(f, 4, r[15]);
    f.call(0x8c108524, fn_8c108524, 0x8c107e40);
classified:
    if (r[0] != 0) {
        f.st32(libc::kErrno, r[0] == 1 ? decimal::kErrNotANumberArgument : libc::kErrInfinite);
        all_ones(f);
        goto done;
    }
    set_pr(f);
    load_dr(f, 4, r[15]);
    load_pair(f, 2, decimal::kFrexpZero);
    fpu::fcmp_eq(ctx, 2, 4);
    if (ctx.t) {
        f.st32(r[14], 0);
        load_pair(f, 0, decimal::kFrexpZero);
        goto done;
    }
    r[1] = (f.ld16(r[15] + 6) >> 4) & 0x7ff;
    f.st32(r[14], r[1] - 1022);
    if (r[1] != 0) goto fix_exponent;
    f.st32(r[14], f.ld32(r[14]) + 1);
    f.st16(r[15] + 6, f.ld16(r[15] + 6) & 0x800f);
    single_mode(f);
    r[4] = r[15] + 8;
    r[5] = r[15] + 4;
    f.call(0x8c108620, fn_8c108620, 0x8c107e80);
high_laid:
    r[4] = r[15] + 12;
    r[5] = r[15];
    f.call(0x8c108620, fn_8c108620, 0x8c107e88);
low_laid:
normalise:
    if (ub(f, r[15] + 9) & 0x10) goto normalised;
    r[4] = r[15] + 9;
    r[5] = 7;
    f.call(0x8c108568, fn_8c108568, 0x8c107ea0);
normalise_shifted:
    f.st32(r[14], f.ld32(r[14]) - 1);
    f.loop_head(0x8c107e90);
    goto normalise;
normalised:
    r[4] = r[15] + 4;
    r[5] = r[15] + 8;
    f.call(0x8c108620, fn_8c108620, 0x8c107eb0);
high_back:
    r[4] = r[15];
    r[5] = r[15] + 12;
    f.call(0x8c108620, fn_8c108620, 0x8c107eb8);
low_back:
fix_exponent:
    f.st16(r[15] + 6, (f.ld16(r[15] + 6) & 0x800f) | 0x3fe0);
    load_dr(f, 0, r[15]);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// modf: r4 the integral part out (a double, low word first), dr4 x; dr0 = the fraction.
// r14 r4; x at r15, the integral part at r15 + 8.
TAVUN_FUNCTION(fn_8c107fa4) {
    Fn f(ctx, mem, resume_pc, 0x8c107fa4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107fa4: goto entry;
    case 0x8c107fc0: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    store_dr(f, 4, r[15]);
    f.call(0x8c108524, fn_8c108524, 0x8c107fc0);
classified:
    if (r[0] != 0) {
        f.st32(libc::kErrno, r[0] == 1 ? decimal::kErrNotANumberArgument : libc::kErrInfinite);
        all_ones(f);
        goto done;
    }
    set_pr(f);
    load_dr(f, 4, r[15]);
    r[1] = s32((f.ld16(r[15] + 6) >> 4) & 0x7ff) - 1023;
    if (s32(r[1]) < 0) {
        load_pair(f, 2, decimal::kModfZero);
        store_dr(f, 2, r[14]);
        fpu::set_dr(ctx, 0, fpu::dr(ctx, 4));
    } else if (s32(r[1]) > 51) {
        store_dr(f, 4, r[14]);
        fpu::set_dr(ctx, 0, fpu::dr(ctx, 4));
        fpu::fsub(ctx, 4, 0);
    } else {
        r[2] = 52 - r[1];
        r[3] = f.ld32(r[15]);
        r[5] = f.ld32(r[15] + 4);
        if (r[2] >= 32) {
            r[3] = 0;
            r[5] &= 0xffffffffu << (r[2] - 32);
        } else {
            r[3] &= 0xffffffffu << r[2];
        }
        f.st32(r[15] + 8, r[3]);
        f.st32(r[15] + 12, r[5]);
        f.st32(r[14], r[3]);
        f.st32(r[14] + 4, r[5]);
        load_dr(f, 2, r[15] + 8);
        fpu::set_dr(ctx, 0, fpu::dr(ctx, 4));
        fpu::fsub(ctx, 2, 0);
    }
    // A negative integral part gives the fraction a minus sign.
    load_dr(f, 2, r[14]);
    load_pair(f, 6, decimal::kModfSignZero);
    fpu::fcmp_gt(ctx, 2, 6);
    if (ctx.t) ctx.fr[0] = fpu::from_bits(fpu::bits(ctx.fr[0]) | 0x80000000u);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Decimal exponent estimate of a finite x in dr4: r0 = trunc(modf integral of e * C), e the
// frexp exponent. The exponent word at r15, y and its integral part at r15 + 8 and + 16.
TAVUN_FUNCTION(fn_8c107ddc) {
    Fn f(ctx, mem, resume_pc, 0x8c107ddc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107ddc: goto entry;
    case 0x8c107df0: goto split;
    case 0x8c107e10: goto integral;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    r[4] = r[15];
    f.call(0x8c107e26, fn_8c107e26, 0x8c107df0);
split:
    set_pr(f);
    ctx.fpul = f.ld32(r[15]);
    fpu::float_(ctx, 4);
    ctx.fr[2] = fpu::from_bits(f.ld32(decimal::kExponentFactor));
    ctx.fr[3] = fpu::from_bits(f.ld32(decimal::kExponentFactor + 4));
    fpu::fmul(ctx, 2, 4);
    single_mode(f);
    r[4] = r[15] + 8;
    f.call(0x8c107fa4, fn_8c107fa4, 0x8c107e10);
integral:
    set_pr(f);
    load_dr(f, 2, r[15] + 8);
    fpu::ftrc(ctx, 2);
    r[0] = ctx.fpul;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c108524, fn_8c108524, 0x8c108568),
    TAVUN_ROW(0x8c108238, fn_8c108238, 0x8c108340),
    TAVUN_ROW(0x8c107e26, fn_8c107e26, 0x8c107fa4),
    TAVUN_ROW(0x8c107fa4, fn_8c107fa4, 0x8c1080c4),
    TAVUN_ROW(0x8c107ddc, fn_8c107ddc, 0x8c107e26),
};

}  // namespace orvex::gen
