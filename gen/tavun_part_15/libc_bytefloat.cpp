// ByteFloat arithmetic (64-bit significands with guard, round and sticky bits), powers of ten
// and the decimal scaling of the decimal conversion.
#include "gen/records/libc_print.h"
#include "gen/tavun_part_15/libc_bytenum.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
u32 ub(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
u32 sx16(u32 v) { return u32(s32(s16(v))); }
}  // namespace

// P (r6, 16 bytes) := X (r4) * Y (r5). r14 X, r13 Y, r12 P, r11 the row i, r10 the column j;
// the row buffer R at r15, the 16-bit scratch word at r15 + 16. MACL is kept.
TAVUN_FUNCTION(fn_8c108998) {
    Fn f(ctx, mem, resume_pc, 0x8c108998);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108998: goto entry;
    case 0x8c1089c0: goto cleared;
    case 0x8c1089c8: goto row;
    case 0x8c1089e0: goto row_cleared;
    case 0x8c1089e8: goto column;
    case 0x8c108a00: goto column_stored;
    case 0x8c108a20: goto row_added;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    f.push(ctx.macl);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = r[12];
    r[5] = 0;
    r[6] = 16;
    f.call(0x8c0fc8a0, libc_memset, 0x8c1089c0);
cleared:
    r[11] = 7;
row:
    if (ub(f, r[13] + r[11]) == 0) goto next_row;
    r[4] = r[15];
    r[5] = 0;
    r[6] = 16;
    f.call(0x8c0fc8a0, libc_memset, 0x8c1089e0);
row_cleared:
    r[10] = 7;
column:
    ctx.macl = ub(f, r[14] + r[10]) * ub(f, r[13] + r[11]);
    f.st16(r[15] + 16, ub(f, r[15] + r[11] + r[10] + 1) + ctx.macl);
    r[4] = r[15] + r[11] + r[10];
    r[5] = r[15] + 16;
    f.call(0x8c108b48, fn_8c108b48, 0x8c108a00);
column_stored:
    r[10] -= 1;
    if (s32(r[10]) >= 0) {
        f.loop_head(0x8c1089e8);
        goto column;
    }
    r[4] = r[12] + r[11];
    r[5] = r[15] + r[11];
    r[6] = 9;
    if (r[11] == 7) f.call(0x8c0fc7e0, libc_memmove, 0x8c108a20);
    else f.call(0x8c108950, fn_8c108950, 0x8c108a20);
row_added:
next_row:
    r[11] -= 1;
    if (s32(r[11]) >= 0) {
        f.loop_head(0x8c1089c8);
        goto row;
    }
    r[15] += 20;
    ctx.macl = f.pop();
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// A := A * B: r4 A's exponent address, r5 A's significand, r6 B's exponent, r7 B's
// significand. r14 r4, r13 r5; the product P at r15.
TAVUN_FUNCTION(fn_8c1085b0) {
    Fn f(ctx, mem, resume_pc, 0x8c1085b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1085b0: goto entry;
    case 0x8c1085d0: goto multiplied;
    case 0x8c1085e0: goto normalised;
    case 0x8c1085f0: goto sticky;
    case 0x8c108600: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    f.st16(r[14], f.ld16(r[14]) + r[6]);
    r[4] = r[13];
    r[5] = r[7];
    r[6] = r[15];
    f.call(0x8c108998, fn_8c108998, 0x8c1085d0);
multiplied:
    if (ub(f, r[15]) & 0x80) {
        f.st16(r[14], f.ld16(r[14]) + 1);
        goto normalised;
    }
    r[4] = r[15];
    r[5] = 16;
    f.call(0x8c108568, fn_8c108568, 0x8c1085e0);
normalised:
    r[4] = r[15];
    r[5] = 16;
    r[6] = 66;
    f.call(0x8c10887c, fn_8c10887c, 0x8c1085f0);
sticky:
    f.st8(r[15] + 8, ub(f, r[15] + 8) & 0xe0);
    r[4] = r[13];
    r[5] = r[15];
    r[6] = 9;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c108600);
copied:
    r[15] += 16;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A := B / A, restoring division of 66 quotient bits. r14 A's exponent address, r13 A's
// significand, r12 B's exponent, r11 B's significand, r10 the step counter, r9 the address of
// the one-bit left shift, r8 the address of memmove. REM at r15, DIV at r15 + 12, Q at r15 + 24.
TAVUN_FUNCTION(fn_8c108390) {
    Fn f(ctx, mem, resume_pc, 0x8c108390);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108390: goto entry;
    case 0x8c1083c0: goto set1;
    case 0x8c1083c8: goto set2;
    case 0x8c1083d0: goto set3;
    case 0x8c1083d8: goto set4;
    case 0x8c1083e0: goto set5;
    case 0x8c1083e8: goto step;
    case 0x8c1083f0: goto q_shifted;
    case 0x8c108400: goto subtracted;
    case 0x8c108410: goto restored;
    case 0x8c108420: goto rem_shifted;
    case 0x8c108430: goto q_right1;
    case 0x8c108438: goto q_right2;
    case 0x8c108440: goto rem_tested;
    case 0x8c108448: goto q_tested;
    case 0x8c108450: goto normalise;
    case 0x8c108460: goto normalise_shifted;
    case 0x8c108470: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 40;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[9] = 0x8c108568;
    r[8] = 0x8c0fc7e0;
    r[4] = r[15];
    r[5] = 0;
    r[6] = 4;
    f.call(0x8c0fc8a0, libc_memset, 0x8c1083c0);
set1:
    r[4] = r[15] + 4;
    r[5] = r[11];
    r[6] = 8;
    f.call_reg(r[8], 0x8c1083c8);
set2:
    r[4] = r[15] + 12;
    r[5] = 0;
    r[6] = 4;
    f.call(0x8c0fc8a0, libc_memset, 0x8c1083d0);
set3:
    r[4] = r[15] + 16;
    r[5] = r[13];
    r[6] = 8;
    f.call_reg(r[8], 0x8c1083d8);
set4:
    r[4] = r[15] + 24;
    r[5] = 0;
    r[6] = 16;
    f.call(0x8c0fc8a0, libc_memset, 0x8c1083e0);
set5:
    r[10] = 66;
step:
    r[4] = r[15] + 24;
    r[5] = 12;
    f.call_reg(r[9], 0x8c1083f0);
q_shifted:
    r[4] = 0;
    r[5] = r[15];
    r[6] = r[15] + 12;
    r[7] = 12;
    f.call(0x8c10818c, fn_8c10818c, 0x8c108400);
subtracted:
    if (r[0] == 0xffffffffu) {
        r[4] = r[15];
        r[5] = r[15] + 12;
        r[6] = 12;
        f.call(0x8c108950, fn_8c108950, 0x8c108410);
        goto restored;
    }
    f.st8(r[15] + 24 + 11, ub(f, r[15] + 24 + 11) + 1);
restored:
    r[4] = r[15];
    r[5] = 12;
    f.call_reg(r[9], 0x8c108420);
rem_shifted:
    r[10] -= 1;
    if (r[10] != 0) {
        f.loop_head(0x8c1083e8);
        goto step;
    }
    r[4] = r[15] + 24;
    r[5] = 16;
    f.call(0x8c108afc, fn_8c108afc, 0x8c108430);
q_right1:
    r[4] = r[15] + 24;
    r[5] = 16;
    f.call(0x8c108afc, fn_8c108afc, 0x8c108438);
q_right2:
    r[4] = r[15];
    r[5] = 12;
    f.call(0x8c107cbc, fn_8c107cbc, 0x8c108440);
rem_tested:
    if (r[0] == 0) f.st8(r[15] + 24 + 12, ub(f, r[15] + 24 + 12) | 0x20);
    f.st16(r[14], r[12] - f.ld16(r[14]));
    r[4] = r[15] + 28;
    r[5] = 9;
    f.call(0x8c107cbc, fn_8c107cbc, 0x8c108448);
q_tested:
    if (r[0] != 0) goto normalised;
normalise:
    if (ub(f, r[15] + 28) & 0x80) goto normalised;
    r[4] = r[15] + 28;
    r[5] = 9;
    f.call_reg(r[9], 0x8c108460);
normalise_shifted:
    f.st16(r[14], f.ld16(r[14]) - 1);
    f.loop_head(0x8c108450);
    goto normalise;
normalised:
    r[4] = r[13];
    r[5] = r[15] + 28;
    r[6] = 9;
    f.call_reg(r[8], 0x8c108470);
copied:
    r[15] += 40;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Entry r4 of the powers of five copied to r5, by a jump into memmove.
TAVUN_FUNCTION(fn_8c108110) {
    Fn f(ctx, mem, resume_pc, 0x8c108110);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108110: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
    r[4] = r[5];
    r[5] = decimal::kPow5Table + 8 * r[1];
    r[6] = 8;
    return f.jump(0x8c0fc7e0, libc_memmove);
}

// 10^n exact: r4 n (0 to 26), r5 the exponent address, r6 the significand. r14 n, r13 the
// exponent address, r12 the significand, r11 the first non-zero byte, r10 the bytes left, r9
// the leading zero bits; the copy of the table entry at r15.
TAVUN_FUNCTION(fn_8c108a64) {
    Fn f(ctx, mem, resume_pc, 0x8c108a64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108a64: goto entry;
    case 0x8c108a80: goto copied;
    case 0x8c108a88: goto cleared;
    case 0x8c108a90: goto skip;
    case 0x8c108aa0: goto count_bit;
    case 0x8c108ab0: goto shifted;
    case 0x8c108ac0: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.st16(r[13], r[14] + 63);
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c108110, fn_8c108110, 0x8c108a80);
copied:
    r[4] = r[12];
    r[5] = 0;
    r[6] = 8;
    f.call(0x8c0fc8a0, libc_memset, 0x8c108a88);
cleared:
    r[11] = r[15];
    r[10] = 8;
skip:
    if (ub(f, r[11]) == 0) {
        f.st16(r[13], f.ld16(r[13]) - 8);
        r[11] += 1;
        r[10] -= 1;
        f.loop_head(0x8c108a90);
        goto skip;
    }
    // The leading zero bits of the first non-zero byte: r1 the mask, r9 the count.
    r[9] = 0;
    r[1] = 0x80;
count_bit:
    if (r[1] != 0 && !(ub(f, r[11]) & r[1])) {
        r[9] += 1;
        r[1] >>= 1;
        f.loop_head(0x8c108aa0);
        goto count_bit;
    }
    r[4] = r[11];
    r[5] = r[10];
    r[6] = r[9];
    f.call(0x8c1080c4, fn_8c1080c4, 0x8c108ab0);
shifted:
    f.st16(r[13], f.ld16(r[13]) - r[9]);
    r[4] = r[12];
    r[5] = r[11];
    r[6] = r[10];
    f.call(0x8c0fc7e0, libc_memmove, 0x8c108ac0);
moved:
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// 10^n rounded to 64 bits: r4 n, r5 the exponent address, r6 the significand. r14 n, r13 r5,
// r12 r6, r11 q, r10 the small power s, r9 k; the accumulator's exponent at r15, its 9-byte
// significand at r15 + 4.
TAVUN_FUNCTION(fn_8c10863c) {
    Fn f(ctx, mem, resume_pc, 0x8c10863c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10863c: goto entry;
    case 0x8c108660: goto quotient;
    case 0x8c108670: goto remainder;
    case 0x8c1086a0: goto table_step;
    case 0x8c1086b0: goto table_multiplied;
    case 0x8c1086c0: goto table_rounded;
    case 0x8c1086d0: goto small_built;
    case 0x8c1086e0: goto small_multiplied;
    case 0x8c1086f0: goto small_rounded;
    case 0x8c108700: goto stored;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[1] = s32(r[14]) < 0 ? 0u - r[14] : r[14];
    r[0] = 27;
    f.call(0x8c0fc218, libc_sdiv, 0x8c108660);
quotient:
    r[11] = r[0];
    r[1] = s32(r[14]) < 0 ? 0u - r[14] : r[14];
    r[0] = 27;
    f.call(0x8c0fc374, libc_smod, 0x8c108670);
remainder:
    if (s32(r[14]) < 0 && r[0] != 0) {
        f.st16(r[15], f.ld16(decimal::kPow10NegExp));
        for (u32 i = 0; i < 8; ++i) f.st8(r[15] + 4 + i, f.ld8(decimal::kPow10NegMant + i));
        f.st8(r[15] + 12, 0);
        r[10] = 27 - r[0];
    } else {
        f.st16(r[15], 0);
        f.st8(r[15] + 4, 0x80);
        for (u32 i = 1; i < 9; ++i) f.st8(r[15] + 4 + i, 0);
        r[10] = s32(r[14]) < 0 ? 0 : r[0];
    }
    r[9] = 0;
table_step:
    if (r[9] >= 8) goto small_power;
    if (!(r[11] & (1u << r[9]))) goto next_k;
    r[4] = r[15];
    r[5] = r[15] + 4;
    if (s32(r[14]) < 0) {
        r[6] = sx16(f.ld16(decimal::kPow10NegExp + 2 * r[9]));
        r[7] = decimal::kPow10NegMant + 8 * r[9];
    } else {
        r[6] = sx16(f.ld16(decimal::kPow10PosExp + 2 * r[9]));
        r[7] = decimal::kPow10PosMant + 8 * r[9];
    }
    f.call(0x8c1085b0, fn_8c1085b0, 0x8c1086b0);
table_multiplied:
    r[4] = r[15] + 4;
    r[5] = 64;
    f.call(0x8c108790, fn_8c108790, 0x8c1086c0);
table_rounded:
    if (r[0] != 0) {
        f.st16(r[15], f.ld16(r[15]) + 1);
        f.st8(r[15] + 4, ub(f, r[15] + 4) | 0x80);
    }
next_k:
    r[9] += 1;
    f.loop_head(0x8c1086a0);
    goto table_step;
small_power:
    if (r[10] == 0) goto store;
    r[4] = r[10];
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c108a64, fn_8c108a64, 0x8c1086d0);
small_built:
    r[4] = r[15];
    r[5] = r[15] + 4;
    r[6] = sx16(f.ld16(r[13]));
    r[7] = r[12];
    f.call(0x8c1085b0, fn_8c1085b0, 0x8c1086e0);
small_multiplied:
    r[4] = r[15] + 4;
    r[5] = 64;
    f.call(0x8c108790, fn_8c108790, 0x8c1086f0);
small_rounded:
    if (r[0] != 0) {
        f.st16(r[15], f.ld16(r[15]) + 1);
        f.st8(r[15] + 4, ub(f, r[15] + 4) | 0x80);
    }
store:
    f.st16(r[13], f.ld16(r[15]));
    r[4] = r[12];
    r[5] = r[15] + 4;
    r[6] = 8;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c108700);
stored:
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// result (r7) := X * 10^-n rounded half to even to 64 bits: r4 X's exponent, r5 X's
// significand, r6 n. r14 the exponent, r13 X, r12 n, r11 the result, r10 d = 63 - e, r9 the
// whole bytes of d; the accumulator's exponent at r15, its significand at r15 + 4.
TAVUN_FUNCTION(fn_8c107cdc) {
    Fn f(ctx, mem, resume_pc, 0x8c107cdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107cdc: goto entry;
    case 0x8c107d00: goto power_built;
    case 0x8c107d10: goto scaled;
    case 0x8c107d20: goto sticky_set;
    case 0x8c107d30: goto bytes_divided;
    case 0x8c107d32: goto clear_all;
    case 0x8c107d34: goto shift_byte;
    case 0x8c107d36: goto clear_low;
    case 0x8c107d40: goto aligned;
    case 0x8c107d50: goto rounded;
    case 0x8c107d60: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = sx16(r[4]);
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[4] = s32(r[12]) > 0 ? r[12] : 0u - r[12];
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c10863c, fn_8c10863c, 0x8c107d00);
power_built:
    r[4] = r[15];
    r[5] = r[15] + 4;
    r[6] = r[14];
    r[7] = r[13];
    if (s32(r[12]) > 0) f.call(0x8c108390, fn_8c108390, 0x8c107d10);
    else f.call(0x8c1085b0, fn_8c1085b0, 0x8c107d10);
scaled:
    r[4] = r[15] + 4;
    r[5] = 9;
    r[6] = sx16(f.ld16(r[15])) + 3;
    f.call(0x8c10887c, fn_8c10887c, 0x8c107d20);
sticky_set:
    r[10] = 63 - sx16(f.ld16(r[15]));
    r[1] = r[10];
    r[0] = 8;
    f.call(0x8c108340, fn_8c108340, 0x8c107d30);
bytes_divided:
    // Shift the nine bytes up by r9 whole bytes (all cleared past 8); r1 walks the bytes.
    r[9] = r[0];
    if (s32(r[9]) <= 8) goto shift_bytes;
    r[1] = 0;
clear_all:
    f.st8(r[15] + 4 + r[1], 0);
    r[1] += 1;
    if (r[1] < 9) {
        f.loop_head(0x8c107d32);
        goto clear_all;
    }
    goto bytes_shifted;
shift_bytes:
    r[1] = 8;
shift_byte:
    if (s32(r[1]) >= s32(r[9])) {
        f.st8(r[15] + 4 + r[1], f.ld8(r[15] + 4 + r[1] - r[9]));
        r[1] -= 1;
        f.loop_head(0x8c107d34);
        goto shift_byte;
    }
    r[1] = 0;
clear_low:
    if (r[1] < r[9]) {
        f.st8(r[15] + 4 + r[1], 0);
        r[1] += 1;
        f.loop_head(0x8c107d36);
        goto clear_low;
    }
bytes_shifted:
    r[4] = r[15] + 4;
    r[5] = 9;
    r[6] = r[10] - 8 * r[9];
    f.call(0x8c108134, fn_8c108134, 0x8c107d40);
aligned:
    r[4] = r[15] + 4;
    r[5] = 64;
    f.call(0x8c108790, fn_8c108790, 0x8c107d50);
rounded:
    r[4] = r[11];
    r[5] = r[15] + 4;
    r[6] = 8;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c107d60);
copied:
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c108998, fn_8c108998, 0x8c108a64),
    TAVUN_ROW(0x8c1085b0, fn_8c1085b0, 0x8c108620),
    TAVUN_ROW(0x8c108390, fn_8c108390, 0x8c108524),
    TAVUN_ROW(0x8c108110, fn_8c108110, 0x8c108134),
    TAVUN_ROW(0x8c108a64, fn_8c108a64, 0x8c108afc),
    TAVUN_ROW(0x8c10863c, fn_8c10863c, 0x8c108790),
    TAVUN_ROW(0x8c107cdc, fn_8c107cdc, 0x8c107ddc),
};

}  // namespace orvex::gen
