// String length, copy, concatenation and comparison. Bytes load sign-extended, as the guest's
// byte loads do; each routine states where it compares them zero-extended.
#include "gen/tavun_part_15/libc_string.h"

#include "gen/ops.h"
#include "gen/units.h"

namespace orvex::gen {

// strlen: r1 keeps the start, r4 walks to one past the zero byte.
TAVUN_FUNCTION(fn_8c0fc9a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc9a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc9a4: goto entry;
    case 0x8c0fc9a8: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
loop:
    r[2] = f.ld8(r[4]);
    r[4] += 1;
    if (r[2] != 0) {
        f.loop_head(0x8c0fc9a8);
        goto loop;
    }
    r[0] = r[4] - r[1] - 1;
    return f.rts();
}

// strcpy: the register-argument copy with r0 = r4, r1 = r5.
TAVUN_FUNCTION(fn_8c0fc990) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc990);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc990: goto entry;
    case 0x8c0fc99a: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[0] = r[4];
    r[1] = r[5];
    f.call(0x8c1055dc, fn_8c1055dc, 0x8c0fc99a);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

// strcmp: the body with r4 and r5 unchanged.
TAVUN_FUNCTION(fn_8c0fc97c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc97c);
    switch (f.at()) {
    case 0x8c0fc97c: goto entry;
    case 0x8c0fc984: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c10562c, fn_8c10562c, 0x8c0fc984);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

// strcmp body: r1 and r2 hold the bytes (sign-extended) where the compare stops; r0 = r1 - r2.
TAVUN_FUNCTION(fn_8c10562c) {
    Fn f(ctx, mem, resume_pc, 0x8c10562c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10562c: goto entry;
    case 0x8c10563c: goto byte_loop;
    case 0x8c105680: goto word_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    if (((r[4] | r[5]) & 3) == 0) goto word_loop;
byte_loop:
    for (int k = 0; k < 4; ++k) {
        r[1] = f.ld8(r[4]);
        r[4] += 1;
        r[2] = f.ld8(r[5]);
        r[5] += 1;
        if (r[1] == 0 || r[1] != r[2]) goto done;
    }
    f.loop_head(0x8c10563c);
    goto byte_loop;
word_loop:
    r[1] = f.ld32(r[4]);
    r[4] += 4;
    r[2] = f.ld32(r[5]);
    r[5] += 4;
    r[3] = 0;
    ops::cmp_str(ctx, r[3], r[1]);
    if (!ctx.t && r[1] == r[2]) {
        f.loop_head(0x8c105680);
        goto word_loop;
    }
    // The failing pair of words again, byte by byte in address order.
    r[4] -= 4;
    r[5] -= 4;
    for (int k = 0; k < 4; ++k) {
        r[2] = f.ld8(r[5]);
        r[5] += 1;
        r[1] = f.ld8(r[4]);
        r[4] += 1;
        if (r[2] == 0 || r[1] != r[2]) break;
    }
done:
    r[0] = r[1] - r[2];
    return f.rts();
}

// strncmp: r7 counts the pairs compared; the last pair is read again, zero-extended.
TAVUN_FUNCTION(fn_8c0fc9b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc9b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc9b4: goto entry;
    case 0x8c0fc9c4: goto loop;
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
    r[2] = f.ld8(r[5] + r[7]);
    r[1] = f.ld8(r[4] + r[7]);
    r[7] += 1;
    if (r[1] == r[2] && r[1] != 0 && r[7] < r[6]) {
        f.loop_head(0x8c0fc9c4);
        goto loop;
    }
    r[1] = f.ld8(r[4] + r[7] - 1) & 0xff;
    r[2] = f.ld8(r[5] + r[7] - 1) & 0xff;
    r[0] = r[1] - r[2];
    return f.rts();
}

// strncpy: r7 counts the bytes written, r1 walks the destination; no terminator is added when
// the source fills the count.
TAVUN_FUNCTION(fn_8c0fc9f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc9f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc9f4: goto entry;
    case 0x8c0fca00: goto copy;
    case 0x8c0fca12: goto fill;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = 0;
    r[1] = r[4];
copy:
    if (r[7] < r[6]) {
        r[2] = f.ld8(r[5]);
        if (r[2] != 0) {
            r[5] += 1;
            f.st8(r[1], r[2]);
            r[1] += 1;
            r[7] += 1;
            f.loop_head(0x8c0fca00);
            goto copy;
        }
    }
fill:
    if (r[7] < r[6]) {
        r[2] = 0;
        f.st8(r[1], r[2]);
        r[1] += 1;
        r[7] += 1;
        f.loop_head(0x8c0fca12);
        goto fill;
    }
    r[0] = r[4];
    return f.rts();
}

// strcat: r1 finds the zero byte of r4, then the source is copied with its zero byte.
TAVUN_FUNCTION(fn_8c1076dc) {
    Fn f(ctx, mem, resume_pc, 0x8c1076dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1076dc: goto entry;
    case 0x8c1076e0: goto find_end;
    case 0x8c1076ea: goto copy;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
find_end:
    r[2] = f.ld8(r[1]);
    if (r[2] != 0) {
        r[1] += 1;
        f.loop_head(0x8c1076e0);
        goto find_end;
    }
copy:
    r[2] = f.ld8(r[5]);
    r[5] += 1;
    f.st8(r[1], r[2]);
    r[1] += 1;
    if (r[2] != 0) {
        f.loop_head(0x8c1076ea);
        goto copy;
    }
    r[0] = r[4];
    return f.rts();
}

// strncat: as strcat, at most r6 bytes (counted in r7), always terminated.
TAVUN_FUNCTION(fn_8c1076fc) {
    Fn f(ctx, mem, resume_pc, 0x8c1076fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1076fc: goto entry;
    case 0x8c107700: goto find_end;
    case 0x8c107712: goto copy;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4];
find_end:
    r[2] = f.ld8(r[1]);
    if (r[2] != 0) {
        r[1] += 1;
        f.loop_head(0x8c107700);
        goto find_end;
    }
    if (r[6] == 0) goto terminate;
    r[7] = 0;
copy:
    r[2] = f.ld8(r[5]);
    r[5] += 1;
    f.st8(r[1], r[2]);
    r[1] += 1;
    if (r[2] == 0) goto done;
    r[7] += 1;
    if (r[7] != r[6]) {
        f.loop_head(0x8c107712);
        goto copy;
    }
terminate:
    r[2] = 0;
    f.st8(r[1], r[2]);
done:
    r[0] = r[4];
    return f.rts();
}

// Register-argument copy: aligned operands go on to the word copy; others are copied a byte at
// a time through r0, four bytes a pass, r3 walking the destination.
TAVUN_FUNCTION(fn_8c1055dc) {
    Fn f(ctx, mem, resume_pc, 0x8c1055dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1055dc: goto entry;
    case 0x8c1055ea: goto byte_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[3]);
    f.push(r[4]);
    r[3] = (r[0] | r[1]) & 3;
    if (r[3] == 0) return f.jump(0x8c106b24, fn_8c106b24);
    r[4] = r[0];
    r[3] = r[0];
byte_loop:
    for (u32 k = 0; k < 4; ++k) {
        r[0] = f.ld8(r[1]);
        r[1] += 1;
        f.st8(r[3] + k, r[0]);
        ctx.t = r[0] == 0;
        if (ctx.t) goto done;
    }
    r[3] += 4;
    f.loop_head(0x8c1055ea);
    goto byte_loop;
done:
    r[0] = r[4];
    r[4] = f.pop();
    r[3] = f.pop();
    return f.rts();
}

namespace {

// The word-aligned copy as one body; every row enters it at its own block and the transfers
// between blocks are plain jumps. r3 keeps the destination, r4 and r5 take turns holding a
// source word, r6 is 0 for the zero-byte test and then walks the closing bytes. A store carries
// the address of the row its block lies in, whichever row the run entered by, so a run resumed
// at the loop head (itself a row) stores exactly as the uninterrupted run.
void word_copy(Fn& f, u32 block) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    const auto has_zero = [&](u32 word) {
        ops::cmp_str(ctx, r[6], word);
        return ctx.t != 0;
    };
    switch (block) {
    case 0x8c106b20: goto b20;
    case 0x8c106b24: goto b24;
    case 0x8c106b2e: goto b2e;
    case 0x8c106b52: goto b52;
    case 0x8c106b56: goto b56;
    case 0x8c106b5a: goto b5a;
    case 0x8c106b5c: goto b5c;
    case 0x8c106b7c: goto b7c;
    default: return f.miss();
    }
b20:
    f.push_at(0x8c106b20, r[3]);
    f.push_at(0x8c106b20, r[4]);
b24:
    f.push_at(0x8c106b24, r[5]);
    f.push_at(0x8c106b24, r[6]);
    r[3] = r[0];
    r[4] = f.ld32(r[1]);
    r[1] += 4;
    r[6] = 0;
b2e:
    if (has_zero(r[4])) goto b5c;
    r[5] = f.ld32(r[1]);
    r[1] += 4;
    f.st32_at(0x8c106b2e, r[0], r[4]);
    if (has_zero(r[5])) goto b52;
    r[4] = f.ld32(r[1]);
    r[1] += 4;
    f.st32_at(0x8c106b2e, r[0] + 4, r[5]);
    if (has_zero(r[4])) goto b56;
    r[5] = f.ld32(r[1]);
    r[1] += 4;
    f.st32_at(0x8c106b2e, r[0] + 8, r[4]);
    if (has_zero(r[5])) goto b5a;
    r[4] = f.ld32(r[1]);
    r[1] += 4;
    f.st32_at(0x8c106b2e, r[0] + 12, r[5]);
    r[0] += 16;
    f.loop_head(0x8c106b2e);
    goto b2e;
b52:
    r[0] += 4;
    goto b5c;
b56:
    r[0] += 8;
    goto b5c;
b5a:
    r[0] += 12;
b5c:
    // Back to the word holding the zero; at most three tested bytes, the fourth must be it.
    r[1] -= 4;
    r[6] = r[0];
    for (u32 k = 0; k < 3; ++k) {
        r[5] = f.ld8(r[1]);
        r[1] += 1;
        f.st8_at(0x8c106b5c, r[6] + k, r[5]);
        ctx.t = r[5] == 0;
        if (ctx.t) goto b7c;
    }
    r[5] = f.ld8(r[1]);
    r[1] += 1;
    f.st8_at(0x8c106b5c, r[6] + 3, r[5]);
b7c:
    r[0] = r[3];
    r[6] = f.pop();
    r[5] = f.pop();
    r[4] = f.pop();
    r[3] = f.pop();
    f.rts();
}

// A row of the word copy: a fresh call entering the body at its own block. Only the first two
// rows are entered by callers (the copy's entry and the jump from the mixed-alignment copy); the
// others are blocks inside the copy, entered only when a run is resumed there, which costs no
// entry cycle.
template <u32 Self>
void word_copy_row(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    if (Self == 0x8c106b20 || Self == 0x8c106b24) f.enter();
    word_copy(f, Self);
}

}  // namespace

TAVUN_FUNCTION(fn_8c106b20) { word_copy_row<0x8c106b20>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b24) { word_copy_row<0x8c106b24>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b2e) { word_copy_row<0x8c106b2e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b52) { word_copy_row<0x8c106b52>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b56) { word_copy_row<0x8c106b56>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b5a) { word_copy_row<0x8c106b5a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b5c) { word_copy_row<0x8c106b5c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c106b7c) { word_copy_row<0x8c106b7c>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fc9a4, fn_8c0fc9a4, 0x8c0fc9b4),
    TAVUN_ROW(0x8c0fc990, fn_8c0fc990, 0x8c0fc9a0),
    TAVUN_ROW(0x8c0fc97c, fn_8c0fc97c, 0x8c0fc98a),
    TAVUN_ROW(0x8c10562c, fn_8c10562c, 0x8c1056d4),
    TAVUN_ROW(0x8c0fc9b4, fn_8c0fc9b4, 0x8c0fc9f2),
    TAVUN_ROW(0x8c0fc9f4, fn_8c0fc9f4, 0x8c0fca22),
    TAVUN_ROW(0x8c1076dc, fn_8c1076dc, 0x8c1076fa),
    TAVUN_ROW(0x8c1076fc, fn_8c1076fc, 0x8c107732),
    TAVUN_ROW(0x8c1055dc, fn_8c1055dc, 0x8c10562c),
    TAVUN_ROW(0x8c106b20, fn_8c106b20, 0x8c106b24),
    TAVUN_ROW(0x8c106b24, fn_8c106b24, 0x8c106b2e),
    TAVUN_ROW(0x8c106b2e, fn_8c106b2e, 0x8c106b52),
    TAVUN_ROW(0x8c106b52, fn_8c106b52, 0x8c106b56),
    TAVUN_ROW(0x8c106b56, fn_8c106b56, 0x8c106b5a),
    TAVUN_ROW(0x8c106b5a, fn_8c106b5a, 0x8c106b5c),
    TAVUN_ROW(0x8c106b5c, fn_8c106b5c, 0x8c106b7c),
    TAVUN_ROW(0x8c106b7c, fn_8c106b7c, 0x8c106b88),
};

}  // namespace orvex::gen
