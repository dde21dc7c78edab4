// memset, memmove, memcmp, rand, srand and abs. Loop state lives in guest registers, so a run
// resumed at a loop head carries on where the interrupted one stopped.
#include "gen/tavun_part_15/libc_mem.h"

#include "gen/records/libc.h"
#include "gen/units.h"

namespace orvex::gen {

// r7 counts the bytes done, r0 walks the destination.
TAVUN_FUNCTION(libc_memset) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc8a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc8a0: goto entry;
    case 0x8c0fc8a8: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = 0;
    r[0] = r[4];
    if (r[6] == 0) goto done;
loop:
    r[7] += 1;
    f.st8(r[0], r[5]);
    r[0] += 1;
    if (r[7] < r[6]) {
        f.loop_head(0x8c0fc8a8);
        goto loop;
    }
done:
    r[0] = r[4];
    return f.rts();
}

// The unit (byte, halfword or word) follows from r4 | r5 | r6; the direction from r4 against r5.
// r13 counts the units left, r1 and r2 walk the source and destination, r3 carries the data.
TAVUN_FUNCTION(libc_memmove) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc7e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc7e0: goto entry;
    case 0x8c0fc820: goto back_bytes;
    case 0x8c0fc834: goto back_halves;
    case 0x8c0fc848: goto back_words;
    case 0x8c0fc85c: goto fwd_bytes;
    case 0x8c0fc870: goto fwd_halves;
    case 0x8c0fc884: goto fwd_words;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    if (r[4] == r[5] || r[6] == 0) goto done;
    r[11] = r[6] >> 1;
    r[12] = r[6] >> 2;
    r[7] = r[4] | r[5] | r[6];
    if (r[4] > r[5]) {
        r[1] = r[5] + r[6];
        r[2] = r[4] + r[6];
        if (r[7] & 1) {
            r[13] = r[6];
            goto back_bytes;
        }
        if (r[7] & 2) {
            r[13] = r[11];
            goto back_halves;
        }
        r[13] = r[12];
        goto back_words;
    }
    r[1] = r[5];
    r[2] = r[4];
    if (r[7] & 1) {
        r[13] = r[6];
        goto fwd_bytes;
    }
    if (r[7] & 2) {
        r[13] = r[11];
        goto fwd_halves;
    }
    r[13] = r[12];
    goto fwd_words;

back_bytes:
    r[1] -= 1;
    r[2] -= 1;
    r[3] = f.ld8(r[1]);
    f.st8(r[2], r[3]);
    if (--r[13] == 0) goto done;
    f.loop_head(0x8c0fc820);
    goto back_bytes;
back_halves:
    r[1] -= 2;
    r[2] -= 2;
    r[3] = f.ld16(r[1]);
    f.st16(r[2], r[3]);
    if (--r[13] == 0) goto done;
    f.loop_head(0x8c0fc834);
    goto back_halves;
back_words:
    r[1] -= 4;
    r[2] -= 4;
    r[3] = f.ld32(r[1]);
    f.st32(r[2], r[3]);
    if (--r[13] == 0) goto done;
    f.loop_head(0x8c0fc848);
    goto back_words;
fwd_bytes:
    r[3] = f.ld8(r[1]);
    r[1] += 1;
    f.st8(r[2], r[3]);
    r[2] += 1;
    if (--r[13] == 0) goto done;
    f.loop_head(0x8c0fc85c);
    goto fwd_bytes;
fwd_halves:
    r[3] = f.ld16(r[1]);
    r[1] += 2;
    f.st16(r[2], r[3]);
    r[2] += 2;
    if (--r[13] == 0) goto done;
    f.loop_head(0x8c0fc870);
    goto fwd_halves;
fwd_words:
    r[3] = f.ld32(r[1]);
    r[1] += 4;
    f.st32(r[2], r[3]);
    r[2] += 4;
    if (--r[13] == 0) goto done;
    f.loop_head(0x8c0fc884);
    goto fwd_words;

done:
    r[0] = r[4];
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    return f.rts();
}

// Bytes only; r5 counts the bytes done up to r6, r1 and r2 walk the source and destination.
TAVUN_FUNCTION(fn_8c107698) {
    Fn f(ctx, mem, resume_pc, 0x8c107698);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c107698: goto entry;
    case 0x8c1076b0: goto backwards;
    case 0x8c1076c8: goto forwards;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == r[5] || r[6] == 0) goto done;
    if (r[4] > r[5]) {
        r[1] = r[5] + r[6];
        r[2] = r[4] + r[6];
        r[5] = 0;
        goto backwards;
    }
    r[1] = r[5];
    r[2] = r[4];
    r[5] = 0;
    goto forwards;
backwards:
    r[1] -= 1;
    r[2] -= 1;
    r[3] = f.ld8(r[1]);
    f.st8(r[2], r[3]);
    r[5] += 1;
    if (r[5] >= r[6]) goto done;
    f.loop_head(0x8c1076b0);
    goto backwards;
forwards:
    r[3] = f.ld8(r[1]);
    r[1] += 1;
    f.st8(r[2], r[3]);
    r[2] += 1;
    r[5] += 1;
    if (r[5] >= r[6]) goto done;
    f.loop_head(0x8c1076c8);
    goto forwards;
done:
    r[0] = r[4];
    return f.rts();
}

// memcmp: r7 counts the pairs compared; the last pair is read again, zero-extended.
TAVUN_FUNCTION(fn_8c1065bc) {
    Fn f(ctx, mem, resume_pc, 0x8c1065bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1065bc: goto entry;
    case 0x8c1065c8: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] == 0) {
        r[0] = 0;
        return f.rts();
    }
    r[7] = 0;
loop:
    r[1] = f.ld8(r[4] + r[7]);
    r[2] = f.ld8(r[5] + r[7]);
    r[7] += 1;
    if (r[1] == r[2] && r[7] < r[6]) {
        f.loop_head(0x8c1065c8);
        goto loop;
    }
    r[1] = f.ld8(r[4] + r[7] - 1) & 0xff;
    r[2] = f.ld8(r[5] + r[7] - 1) & 0xff;
    r[0] = r[1] - r[2];
    return f.rts();
}

// rand: the seed times 1103515245 plus 12345, formed in MACL; MACL is saved around it.
TAVUN_FUNCTION(fn_8c0fc8b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc8b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc8b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.macl);
    r[4] = libc::kRandSeed;
    r[3] = f.ld32(r[4]);
    r[2] = 1103515245u;
    ctx.macl = r[3] * r[2];
    r[1] = 12345;
    r[3] = ctx.macl + r[1];
    f.st32(r[4], r[3]);
    r[2] = 0x7fff;
    r[0] = (r[3] >> 16) & r[2];
    ctx.macl = f.pop();
    return f.rts();
}

// srand.
TAVUN_FUNCTION(fn_8c0fc970) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc970);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc970: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = libc::kRandSeed;
    f.st32(r[3], r[4]);
    return f.rts();
}

// abs: 0x80000000 comes back unchanged.
TAVUN_FUNCTION(fn_8c0fc690) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc690);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc690: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.t = s32(r[4]) > 0;
    r[0] = ctx.t ? r[4] : 0 - r[4];
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc8a0, libc_memset, 0x8c0fc8b8),
    TAVUN_ROW(0x8c0fc7e0, libc_memmove, 0x8c0fc89e),
    TAVUN_ROW(0x8c107698, fn_8c107698, 0x8c1076dc),
    TAVUN_ROW(0x8c1065bc, fn_8c1065bc, 0x8c1065f0),
    TAVUN_ROW(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0fc8d6),
    TAVUN_ROW(0x8c0fc970, fn_8c0fc970, 0x8c0fc976),
    TAVUN_ROW(0x8c0fc690, fn_8c0fc690, 0x8c0fc69e),
};

}  // namespace orvex::gen
