// ByteNumber primitives: unsigned integers held most significant byte first, walked in place.
// Bytes load sign-extended, as the guest's byte loads do, and are used as 0 to 255.
#include "gen/tavun_part_15/libc_bytenum.h"

#include "gen/ops.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
u32 ub(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
}  // namespace

// All-zero test: r0 = 1 when the r5 bytes at r4 are all zero (or r5 <= 0).
TAVUN_FUNCTION(fn_8c107cbc) {
    Fn f(ctx, mem, resume_pc, 0x8c107cbc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107cbc: goto entry;
    case 0x8c107cc4: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    if (s32(r[1]) < s32(r[5])) {
        if (ub(f, r[4] + r[1]) != 0) {
            r[0] = 0;
            return f.rts();
        }
        r[1] += 1;
        f.loop_head(0x8c107cc4);
        goto loop;
    }
    r[0] = 1;
    return f.rts();
}

// Comparison: r0 = A[i] - B[i] at the first difference, else 0.
TAVUN_FUNCTION(fn_8c108204) {
    Fn f(ctx, mem, resume_pc, 0x8c108204);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108204: goto entry;
    case 0x8c10820a: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = 0;
loop:
    if (r[3] < r[6]) {
        r[1] = ub(f, r[4] + r[3]);
        r[2] = ub(f, r[5] + r[3]);
        if (r[1] != r[2]) {
            r[0] = r[1] - r[2];
            return f.rts();
        }
        r[3] += 1;
        f.loop_head(0x8c10820a);
        goto loop;
    }
    r[0] = 0;
    return f.rts();
}

// Addition A := A + B over r6 bytes: r14 walks A, r13 walks B, r12 is A, r11 the carry; the
// carry is the quotient of the sum by 256.
TAVUN_FUNCTION(fn_8c108950) {
    Fn f(ctx, mem, resume_pc, 0x8c108950);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108950: goto entry;
    case 0x8c108968: goto loop;
    case 0x8c10897c: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[12] = r[4];
    r[14] = r[4] + r[6] - 1;
    r[13] = r[5] + r[6] - 1;
    r[11] = 0;
    r[0] = 0;
    if (r[14] < r[12]) goto done;
loop:
    r[1] = ub(f, r[14]) + ub(f, r[13]) + r[11];
    f.st8(r[14], r[1]);
    r[0] = 256;
    f.call(0x8c0fc218, libc_sdiv, 0x8c10897c);
divided:
    r[11] = r[0];
    r[14] -= 1;
    r[13] -= 1;
    if (r[14] >= r[12]) {
        f.loop_head(0x8c108968);
        goto loop;
    }
    r[0] = r[11];
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Subtraction A := A - B: r4 borrow mode, r5 A, r6 B, r7 n; r0 = -1 on a borrow out of the top
// (mode 0), else 0 for a zero result and 1 otherwise. r1 walks, r2 the borrow, r3 all-zero.
TAVUN_FUNCTION(fn_8c10818c) {
    Fn f(ctx, mem, resume_pc, 0x8c10818c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10818c: goto entry;
    case 0x8c10819c: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
    r[3] = 1;
    r[1] = r[5] + r[7] - 1;
    if (r[1] < r[5]) goto done;
loop:
    r[0] = ub(f, r[1]) - ub(f, r[6] + (r[1] - r[5])) - r[2];
    if (s32(r[0]) >= 0) {
        r[2] = 0;
    } else {
        r[0] += 256;
        r[2] = 1;
    }
    f.st8(r[1], r[0]);
    if (r[0] != 0) r[3] = 0;
    r[1] -= 1;
    if (r[1] >= r[5]) {
        f.loop_head(0x8c10819c);
        goto loop;
    }
done:
    if (r[2] == 1 && r[4] == 0) r[0] = 0xffffffffu;
    else r[0] = r[3] ? 0 : 1;
    return f.rts();
}

// Left shift by r6 (0 to 7) bits over r5 bytes; r0 = 1 when set bits left byte 0.
TAVUN_FUNCTION(fn_8c1080c4) {
    Fn f(ctx, mem, resume_pc, 0x8c1080c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1080c4: goto entry;
    case 0x8c1080d8: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = (0xffu << (8 - r[6])) & 0xff;
    r[3] = 0;
    r[1] = r[5] - 1;
loop:
    if (s32(r[1]) >= 0) {
        r[2] = ub(f, r[4] + r[1]);
        f.st8(r[4] + r[1], ((r[2] << r[6]) & 0xff) | r[3]);
        r[3] = (r[2] & r[7]) >> (8 - r[6]);
        r[1] -= 1;
        f.loop_head(0x8c1080d8);
        goto loop;
    }
    r[0] = r[3] != 0 ? 1 : 0;
    return f.rts();
}

// Left shift by one bit; r0 = the bit shifted out of byte 0.
TAVUN_FUNCTION(fn_8c108568) {
    Fn f(ctx, mem, resume_pc, 0x8c108568);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108568: goto entry;
    case 0x8c108572: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = 0;
    r[1] = r[5] - 1;
loop:
    if (s32(r[1]) >= 0) {
        r[2] = ub(f, r[4] + r[1]);
        f.st8(r[4] + r[1], ((r[2] << 1) & 0xff) | r[3]);
        r[3] = r[2] >> 7;
        r[1] -= 1;
        f.loop_head(0x8c108572);
        goto loop;
    }
    r[0] = r[3];
    return f.rts();
}

// Right shift by r6 (0 to 7) bits over r5 bytes; r0 = 1 when set bits fell off the end.
TAVUN_FUNCTION(fn_8c108134) {
    Fn f(ctx, mem, resume_pc, 0x8c108134);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108134: goto entry;
    case 0x8c108146: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = 0xffu >> (8 - r[6]);
    r[3] = 0;
    r[1] = 0;
loop:
    if (s32(r[1]) < s32(r[5])) {
        r[2] = ub(f, r[4] + r[1]);
        f.st8(r[4] + r[1], (r[2] >> r[6]) | r[3]);
        r[3] = ((r[2] & r[7]) << (8 - r[6])) & 0xff;
        r[1] += 1;
        f.loop_head(0x8c108146);
        goto loop;
    }
    r[0] = r[3] != 0 ? 1 : 0;
    return f.rts();
}

// Right shift by one bit; r0 = the low bit of the last byte before the shift.
TAVUN_FUNCTION(fn_8c108afc) {
    Fn f(ctx, mem, resume_pc, 0x8c108afc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108afc: goto entry;
    case 0x8c108b06: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = 0;
    r[1] = 0;
loop:
    if (s32(r[1]) < s32(r[5])) {
        r[2] = ub(f, r[4] + r[1]);
        f.st8(r[4] + r[1], (r[2] >> 1) | r[3]);
        r[3] = (r[2] & 1) << 7;
        r[1] += 1;
        f.loop_head(0x8c108b06);
        goto loop;
    }
    r[0] = r[3] >> 7;
    return f.rts();
}

// The 32-bit word at r5 laid out at r4, most significant byte first.
TAVUN_FUNCTION(fn_8c108620) {
    Fn f(ctx, mem, resume_pc, 0x8c108620);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108620: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[5]);
    f.st8(r[4], r[1] >> 24);
    f.st8(r[4] + 1, r[1] >> 16);
    f.st8(r[4] + 2, r[1] >> 8);
    f.st8(r[4] + 3, r[1]);
    return f.rts();
}

// The 16-bit word at r5 laid out at r4, most significant byte first.
TAVUN_FUNCTION(fn_8c108b48) {
    Fn f(ctx, mem, resume_pc, 0x8c108b48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108b48: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[5]);
    f.st8(r[4], r[1] >> 8);
    f.st8(r[4] + 1, r[1]);
    return f.rts();
}

// Sticky bit: r4 number, r5 n, r6 k. r14 the number, r13 n, r12 k, r11 the byte index, r10
// the mask, r9 walks the following bytes.
TAVUN_FUNCTION(fn_8c10887c) {
    Fn f(ctx, mem, resume_pc, 0x8c10887c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10887c: goto entry;
    case 0x8c10889c: goto divided;
    case 0x8c1088c0: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (s32(r[12]) < 0) goto done;
    r[1] = r[12];
    r[0] = 8;
    f.call(0x8c0fc218, libc_sdiv, 0x8c10889c);
divided:
    r[11] = r[0];
    r[10] = 0x80u >> (r[12] - 8 * r[11]);
    r[1] = ub(f, r[14] + r[11]);
    if (r[1] & r[10]) goto done;
    if (r[1] & (r[10] - 1)) goto set;
    r[9] = r[11] + 1;
scan:
    if (s32(r[9]) < s32(r[13])) {
        if (ub(f, r[14] + r[9]) != 0) goto set;
        r[9] += 1;
        f.loop_head(0x8c1088c0);
        goto scan;
    }
    goto done;
set:
    f.st8(r[14] + r[11], ub(f, r[14] + r[11]) | r[10]);
done:
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Round half to even at bit r5 of the number r4: r14 the number, r13 k, r12 the guard byte,
// r11 the guard mask, r10 the byte and r9 the mask of the bit walked.
TAVUN_FUNCTION(fn_8c108790) {
    Fn f(ctx, mem, resume_pc, 0x8c108790);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108790: goto entry;
    case 0x8c1087b0: goto guard_divided;
    case 0x8c1087d0: goto kept_divided;
    case 0x8c108800: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[1] = r[13];
    r[0] = 8;
    f.call(0x8c0fc218, libc_sdiv, 0x8c1087b0);
guard_divided:
    r[12] = r[0];
    r[11] = 0x80u >> (r[13] - 8 * r[12]);
    r[1] = r[13] - 1;
    r[0] = 8;
    f.call(0x8c0fc218, libc_sdiv, 0x8c1087d0);
kept_divided:
    r[10] = r[0];
    r[9] = 0x80u >> ((r[13] - 1) - 8 * r[10]);
    r[1] = ub(f, r[14] + r[12]);
    r[0] = 0;
    if (!(r[1] & r[11])) goto done;
    if (!((r[1] & (r[11] >> 1)) || (r[1] & (r[11] >> 2)) || (ub(f, r[14] + r[10]) & r[9])))
        goto done;
walk:
    r[1] = ub(f, r[14] + r[10]);
    if (r[1] & r[9]) {
        f.st8(r[14] + r[10], r[1] & ~r[9]);
        r[9] <<= 1;
        if (r[9] > 0x80) {
            r[9] = 0x01;
            r[10] -= 1;
            if (s32(r[10]) < 0) {
                r[0] = 1;
                goto done;
            }
        }
        f.loop_head(0x8c108800);
        goto walk;
    }
    f.st8(r[14] + r[10], r[1] | r[9]);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// 16-bit signed division r1 / r0 (low halves, sign-extended); r0 = the quotient, 0 with
// 1102 stored for a zero divisor. r2 is saved on the stack; r1 ends as the shifted divisor.
TAVUN_FUNCTION(fn_8c108340) {
    Fn f(ctx, mem, resume_pc, 0x8c108340);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c108340: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[2]);
    r[2] = u32(s32(s16(r[0])));
    if (r[2] == 0) {
        f.st32(libc::kErrno, libc::kErrZeroDivisor);
        r[0] = 0;
    } else {
        const s32 dividend = s16(r[1]);
        r[0] = u32(dividend / s32(r[2]));
        ctx.t = r[0] & 1;
        r[1] = r[2] << 16;
    }
    r[2] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c107cbc, fn_8c107cbc, 0x8c107cdc),
    TAVUN_ROW(0x8c108204, fn_8c108204, 0x8c108238),
    TAVUN_ROW(0x8c108950, fn_8c108950, 0x8c108998),
    TAVUN_ROW(0x8c10818c, fn_8c10818c, 0x8c108204),
    TAVUN_ROW(0x8c1080c4, fn_8c1080c4, 0x8c108110),
    TAVUN_ROW(0x8c108568, fn_8c108568, 0x8c1085b0),
    TAVUN_ROW(0x8c108134, fn_8c108134, 0x8c10818c),
    TAVUN_ROW(0x8c108afc, fn_8c108afc, 0x8c108b48),
    TAVUN_ROW(0x8c108620, fn_8c108620, 0x8c10863c),
    TAVUN_ROW(0x8c108b48, fn_8c108b48, 0x8c108b6c),
    TAVUN_ROW(0x8c10887c, fn_8c10887c, 0x8c108900),
    TAVUN_ROW(0x8c108790, fn_8c108790, 0x8c10887c),
    TAVUN_ROW(0x8c108340, fn_8c108340, 0x8c108390),
};

}  // namespace orvex::gen
