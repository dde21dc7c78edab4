// Decimal digits of a double: the significand search (17 significant digits and a decimal
// exponent, scaled in byte-array arithmetic and rounded half to even), the digit writer and
// the decimal rounder.
#include "gen/fpu.h"
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_bytenum.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
u32 ub(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
void single_mode(Fn& f) { sh4::write_fpscr(f.c, f.c.fpscr & 0xffe7ffffu); }
}  // namespace

// Significand search: r4 n, r5 N, r6 k, r7 the sign byte, dr4 x. r14 n, r13 N, r12 k's
// address, r11 the sign byte's address, r10 the frame F (see the frame offsets below).
TAVUN_FUNCTION(fn_8c107968) {
    Fn f(ctx, mem, resume_pc, 0x8c107968);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107968: goto entry;
    case 0x8c107990: goto zero_tested;
    case 0x8c1079b0: goto unpacked;
    case 0x8c1079c0: goto low_tested;
    case 0x8c1079d0: goto estimated;
    case 0x8c1079e0: goto pow_n;
    case 0x8c1079e8: goto pow_n_div;
    case 0x8c1079ea: goto pow_n_move;
    case 0x8c1079ec: goto pow_n_clear;
    case 0x8c1079f0: goto pow_n_shifted;
    case 0x8c107a00: goto pow_n1;
    case 0x8c107a08: goto pow_n1_div;
    case 0x8c107a0a: goto pow_n1_move;
    case 0x8c107a0c: goto pow_n1_clear;
    case 0x8c107a10: goto pow_n1_shifted;
    case 0x8c107a20: goto scale;
    case 0x8c107a30: goto scaled;
    case 0x8c107a38: goto copied;
    case 0x8c107a40: goto compared_high;
    case 0x8c107a50: goto copied_again;
    case 0x8c107a58: goto compared_low;
    case 0x8c107a70: goto last_scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 60;
    r[10] = r[15];
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.st32(r[10] + 52, fpu::bits(ctx.fr[5]));
    f.st32(r[10] + 56, fpu::bits(ctx.fr[4]));
    f.st32(r[10] + 8, 8);
    f.st16(r[10] + 16, 0);
    if ((ub(f, r[10] + 59) & 0x7f) != 0) goto nonzero;
    r[4] = r[10] + 52;
    r[5] = 7;
    f.call(0x8c107cbc, fn_8c107cbc, 0x8c107990);
zero_tested:
    if (r[0] == 0) goto nonzero;
    for (u32 i = 0; i < 8; ++i) f.st8(r[13] + i, 0);
    f.st32(r[12], 0);
    f.st8(r[11], (ub(f, r[10] + 59) & 0x80) ? 0xff : 0x01);
    r[0] = 0;
    goto done;
nonzero:
    single_mode(f);
    r[4] = r[11];
    r[5] = r[10];
    r[6] = r[10] + 44;
    f.call(0x8c108238, fn_8c108238, 0x8c1079b0);
unpacked:
    if (ub(f, r[11]) == 0xff) f.st8(r[10] + 59, ub(f, r[10] + 59) & 0x7f);
    if ((f.ld16(r[10]) & 0xffff) == 2047) {
        if (ub(f, r[10] + 58) != 0xf0) {
            r[0] = 2;
            goto done;
        }
        single_mode(f);
        r[4] = r[10] + 52;
        r[5] = 6;
        f.call(0x8c107cbc, fn_8c107cbc, 0x8c1079c0);
        goto low_tested;
    }
    goto finite;
low_tested:
    if (r[0] == 0) r[0] = 2;
    else r[0] = ub(f, r[11]) == 1 ? 1 : 0xffffffffu;
    goto done;
finite:
    f.st16(r[10], f.ld16(r[10]) - 1023);
    ctx.fr[5] = fpu::from_bits(f.ld32(r[10] + 52));
    ctx.fr[4] = fpu::from_bits(f.ld32(r[10] + 56));
    single_mode(f);
    f.call(0x8c107ddc, fn_8c107ddc, 0x8c1079d0);
estimated:
    if (s16(f.ld16(r[10])) < 0) r[0] -= 1;
    f.st32(r[12], r[0] - r[14] + 1);
    f.st8(r[10] + 51, 0);
    // 10^n at F+36 as 5^n shifted left by n bits.
    single_mode(f);
    r[4] = r[14];
    r[5] = r[10] + 36;
    f.call(0x8c108110, fn_8c108110, 0x8c1079e0);
pow_n:
    r[1] = r[14];
    r[0] = f.ld32(r[10] + 8);
    f.call(0x8c0fc218, libc_sdiv, 0x8c1079e8);
pow_n_div:
    r[9] = r[0];
    // The eight bytes down by r9 whole bytes, zeros behind; r1 walks the bytes.
    r[1] = 0;
pow_n_move:
    if (r[1] + r[9] <= 7) {
        f.st8(r[10] + 36 + r[1], f.ld8(r[10] + 36 + r[1] + r[9]));
        r[1] += 1;
        f.loop_head(0x8c1079ea);
        goto pow_n_move;
    }
    r[1] = 8 - r[9];
pow_n_clear:
    if (r[1] <= 7) {
        f.st8(r[10] + 36 + r[1], 0);
        r[1] += 1;
        f.loop_head(0x8c1079ec);
        goto pow_n_clear;
    }
    single_mode(f);
    r[4] = r[10] + 36;
    r[5] = 8;
    r[6] = r[14] - 8 * r[9];
    f.call(0x8c1080c4, fn_8c1080c4, 0x8c1079f0);
pow_n_shifted:
    // 10^(n-1) at F+28.
    f.st32(r[10] + 12, r[14] - 1);
    single_mode(f);
    r[4] = r[14] - 1;
    r[5] = r[10] + 28;
    f.call(0x8c108110, fn_8c108110, 0x8c107a00);
pow_n1:
    r[1] = f.ld32(r[10] + 12);
    r[0] = f.ld32(r[10] + 8);
    f.call(0x8c0fc218, libc_sdiv, 0x8c107a08);
pow_n1_div:
    f.st32(r[10] + 4, r[0]);
    r[9] = r[0];
    // The eight bytes down by r9 whole bytes, zeros behind; r1 walks the bytes.
    r[1] = 0;
pow_n1_move:
    if (r[1] + r[9] <= 7) {
        f.st8(r[10] + 28 + r[1], f.ld8(r[10] + 28 + r[1] + r[9]));
        r[1] += 1;
        f.loop_head(0x8c107a0a);
        goto pow_n1_move;
    }
    r[1] = 8 - r[9];
pow_n1_clear:
    if (r[1] <= 7) {
        f.st8(r[10] + 28 + r[1], 0);
        r[1] += 1;
        f.loop_head(0x8c107a0c);
        goto pow_n1_clear;
    }
    single_mode(f);
    r[4] = r[10] + 28;
    r[5] = 8;
    r[6] = f.ld32(r[10] + 12) - 8 * r[9];
    f.call(0x8c1080c4, fn_8c1080c4, 0x8c107a10);
pow_n1_shifted:
scale:
    single_mode(f);
    r[4] = u32(s32(s16(f.ld16(r[10]))));
    r[5] = r[10] + 44;
    r[6] = f.ld32(r[12]);
    r[7] = r[13];
    f.call(0x8c107cdc, fn_8c107cdc, 0x8c107a30);
scaled:
    single_mode(f);
    r[4] = r[10] + 20;
    r[5] = r[13];
    r[6] = 8;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c107a38);
copied:
    single_mode(f);
    r[4] = r[10] + 20;
    r[5] = r[10] + 36;
    r[6] = 8;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c107a40);
compared_high:
    if (s32(r[0]) > 0) {
        f.st16(r[10] + 16, 1);
        f.st32(r[12], f.ld32(r[12]) + 1);
        f.loop_head(0x8c107a20);
        goto scale;
    }
    if (r[0] == 0) {
        f.st32(r[12], f.ld32(r[12]) + 1);
        single_mode(f);
        r[4] = u32(s32(s16(f.ld16(r[10]))));
        r[5] = r[10] + 44;
        r[6] = f.ld32(r[12]);
        r[7] = r[13];
        f.call(0x8c107cdc, fn_8c107cdc, 0x8c107a70);
        goto last_scaled;
    }
    single_mode(f);
    r[4] = r[10] + 20;
    r[5] = r[13];
    r[6] = 8;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c107a50);
copied_again:
    single_mode(f);
    r[4] = r[10] + 20;
    r[5] = r[10] + 28;
    r[6] = 8;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c107a58);
compared_low:
    if (s32(r[0]) >= 0 || f.ld16(r[10] + 16) != 0) {
        r[0] = 0;
        goto done;
    }
    f.st32(r[12], f.ld32(r[12]) - 1);
    f.loop_head(0x8c107a20);
    goto scale;
last_scaled:
    r[0] = 0;
done:
    r[15] += 60;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Digit writer: r4 N, r5 the destination, r6 n; the digits least significant first. r14 i,
// r13 the write position, r12 the table entry, r11 the digits left, r10 the offset o, r9 the
// length L, r8 the weight. S+0 the step counter, S+8 the digit, S+12 the destination, S+24 the
// last subtraction's result, S+28 the divisor, S+36 the remainder.
TAVUN_FUNCTION(fn_8c107838) {
    Fn f(ctx, mem, resume_pc, 0x8c107838);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107838: goto entry;
    case 0x8c107860: goto copied;
    case 0x8c107870: goto digit;
    case 0x8c107878: goto divided;
    case 0x8c10787c: goto copy_divisor;
    case 0x8c107880: goto compare;
    case 0x8c107888: goto compared;
    case 0x8c107890: goto subtracted;
    case 0x8c107898: goto shifted;
    case 0x8c1078a8: goto zero_fill;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 44;
    f.st32(r[15], r[6]);
    f.st32(r[15] + 12, r[5]);
    f.st32(r[15] + 24, 1);
    r[13] = r[5] + r[6];
    r[1] = 0;
    f.st8(r[13], r[1]);
    r[11] = r[6];
    r[5] = r[4];
    r[4] = r[15] + 36;
    r[6] = 8;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c107860);
copied:
    r[14] = r[11] - 1;
    r[12] = decimal::kDigitDivisorTable + 8 * r[14];
    f.st32(r[15] + 4, r[14]);
    f.st32(r[15] + 16, r[11]);
    f.st32(r[15] + 20, r[12]);
digit:
    if (s32(r[14]) < 0) goto done;
    r[1] = r[11];
    r[0] = 5;
    f.call(0x8c0fc218, libc_sdiv, 0x8c107878);
divided:
    r[9] = 2 * (r[0] + 1);
    r[10] = 8 - r[9];
    // The divisor's low r9 bytes into the frame; r1 walks them.
    r[1] = r[10];
copy_divisor:
    if (r[1] < 8) {
        f.st8(r[15] + 28 + r[1], f.ld8(r[12] + r[1]));
        r[1] += 1;
        f.loop_head(0x8c10787c);
        goto copy_divisor;
    }
    f.st32(r[15] + 8, 0);
    r[8] = 8;
    f.st32(r[15], 0);
compare:
    r[4] = r[15] + 36 + r[10];
    r[5] = r[15] + 28 + r[10];
    r[6] = r[9];
    f.call(0x8c108204, fn_8c108204, 0x8c107888);
compared:
    if (s32(r[0]) < 0) goto next_weight;
    r[4] = 0;
    r[5] = r[15] + 36 + r[10];
    r[6] = r[15] + 28 + r[10];
    r[7] = r[9];
    f.call(0x8c10818c, fn_8c10818c, 0x8c107890);
subtracted:
    f.st32(r[15] + 24, r[0]);
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + r[8]);
next_weight:
    r[8] = u32(s32(r[8]) / 2);
    if (r[8] == 0) goto digit_done;
    r[4] = r[15] + 28 + r[10];
    r[5] = r[9];
    r[6] = 1;
    f.call(0x8c108134, fn_8c108134, 0x8c107898);
shifted:
    f.st32(r[15], f.ld32(r[15]) + 1);
    if (s32(f.ld32(r[15])) <= 3) {
        f.loop_head(0x8c107880);
        goto compare;
    }
digit_done:
    r[13] -= 1;
    f.st8(r[13], '0' + f.ld32(r[15] + 8));
    if (f.ld32(r[15] + 24) == 0) {
        // The remainder is zero: the rest of the digits are zeros, r13 walking down to r1.
        r[1] = f.ld32(r[15] + 12);
    zero_fill:
        if (r[13] > r[1]) {
            r[13] -= 1;
            f.st8(r[13], '0');
            f.loop_head(0x8c1078a8);
            goto zero_fill;
        }
        goto done;
    }
    r[14] -= 1;
    r[12] -= 8;
    r[11] -= 1;
    f.st32(r[15] + 4, r[14]);
    f.st32(r[15] + 16, r[11]);
    f.st32(r[15] + 20, r[12]);
    f.loop_head(0x8c107870);
    goto digit;
done:
    r[15] += 44;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Decimal rounder: r4 the digit string (a guard at position 0), r5 the first position dropped;
// rounds half up on that one digit, carrying toward the front. Characters compare signed.
TAVUN_FUNCTION(fn_8c10762e) {
    Fn f(ctx, mem, resume_pc, 0x8c10762e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10762e: goto entry;
    case 0x8c107650: goto carry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld8(r[4] + r[5])) <= '4') return f.rts();
    f.push(r[4]);
    f.st8(r[4] + r[5], '0');
    r[1] = r[4] + r[5] - 1;
    f.st8(r[1], f.ld8(r[1]) + 1);
carry:
    if (r[1] > r[4]) {
        r[2] = f.ld8(r[1]);
        if (s32(r[2]) > '9') {
            f.st8(r[1], r[2] - 10);
            f.st8(r[1] - 1, f.ld8(r[1] - 1) + 1);
        }
        r[1] -= 1;
        f.loop_head(0x8c107650);
        goto carry;
    }
    r[2] = f.ld8(r[4] + 1);
    if (s32(r[2]) > '9') {
        f.st8(r[4] + 1, r[2] - 10);
        f.st8(r[4], f.ld8(r[4]) + 1);
    }
    r[4] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c107968, fn_8c107968, 0x8c107c7c),
    TAVUN_ROW(0x8c107838, fn_8c107838, 0x8c107968),
    TAVUN_ROW(0x8c10762e, fn_8c10762e, 0x8c107698),
};

}  // namespace orvex::gen
