// RAM arenas. Every operation but the set-up, the table switch and the shutdown entry runs with
// SR.IMASK 15 and gives the caller's level back on every way out. All comparisons are unsigned;
// search state lives in guest registers, so a loop resumed at its head carries on.
#include "gen/tavun_part_01/arena.h"

#include "gen/records/arena.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen {

using namespace arena;

namespace {

// STC SR into r[n], then IMASK 15; and LDC r[n] back (only the mask changes).
void mask_all(Fn& f, int n) {
    f.r[n] = f.c.architectural_sr();
    sh4::write_sr(f.c, f.r[n] | 0xf0);
}
void unmask(Fn& f, int n) {
    sh4::write_sr(f.c, (f.c.architectural_sr() & ~0xf0u) | (f.r[n] & 0xf0));
}

u32 units_for(u32 bytes) { return ((bytes + 31) >> 5) + 1; }

// An entry: the record word below the stack, then a jump through slot `slot` of the record's
// table with r4 to r7 and pr untouched.
void table_entry(Fn& f, u32 slot, u32 site) {
    u32* r = f.r;
    f.st32(r[15] - 4, r[4]);
    r[1] = f.ld32(r[4] + kTable);
    r[0] = f.ld32(r[1] + slot);
    f.jump_reg(site, r[0]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c023584) {
    Fn f(ctx, mem, resume_pc, 0x8c023584);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023584: goto entry;
    case 0x8c0235aa: goto table_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = (r[5] + 31) & ~31u;
    r[6] &= ~31u;
    f.st32(r[4] + kPoolStart, r[5]);
    f.st32(r[4] + kPoolSize, r[6]);
    f.st32(r[4] + kCursor, r[4]);
    f.st32(r[4] + kSentinelNext, r[4]);
    f.st32(r[4] + kSentinelSize, 0);
    r[5] = 0;
    f.call(0x8c0235c4, fn_8c0235c4, 0x8c0235aa);
table_set:
    r[5] = f.ld32(r[4] + kPoolStart);
    r[6] = f.ld32(r[4] + kPoolSize) >> 5;
    f.st32(r[5] + kBlockSize, r[6]);
    r[5] += 32;
    ctx.pr = f.pop();
    return f.jump(0x8c0236fc, fn_8c0236fc);
}

TAVUN_FUNCTION(fn_8c0235c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0235c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0235c4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + kTable);
    f.st32(r[4] + kTable, r[5] != 0 ? r[5] : kDefaultTable);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0235d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0235d6);
    switch (f.at()) {
    case 0x8c0235d6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// r1 = total units, r2 = largest, r3 = the block, r7 = the saved SR.
TAVUN_FUNCTION(fn_8c0235da) {
    Fn f(ctx, mem, resume_pc, 0x8c0235da);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0235da: goto entry;
    case 0x8c0235ec: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_all(f, 7);
    r[1] = 0;
    r[2] = 0;
    r[3] = f.ld32(f.ld32(r[4] + kCursor) + kBlockNext);
loop:
    r[0] = f.ld32(r[3] + kBlockSize);
    if (r[0] != 0) {
        r[1] += r[0] - 1;
        if (r[0] - 1 > r[2]) r[2] = r[0] - 1;
    }
    if (r[3] != f.ld32(r[4] + kCursor)) {
        r[3] = f.ld32(r[3] + kBlockNext);
        f.loop_head(0x8c0235ec);
        goto loop;
    }
    f.st32(r[5], r[1] << 5);
    f.st32(r[6], r[2] << 5);
    unmask(f, 7);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02364e) {
    Fn f(ctx, mem, resume_pc, 0x8c02364e);
    switch (f.at()) {
    case 0x8c02364e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    table_entry(f, kSlotAllocate, 0x8c023658);
}

// r1 = units, r2 = prev, r3 = p, r7 = the saved SR.
TAVUN_FUNCTION(fn_8c02365c) {
    Fn f(ctx, mem, resume_pc, 0x8c02365c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02365c: goto entry;
    case 0x8c023674: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_all(f, 7);
    r[1] = units_for(r[5]);
    r[2] = f.ld32(r[4] + kCursor);
    r[3] = f.ld32(r[2] + kBlockNext);
loop:
    r[0] = f.ld32(r[3] + kBlockSize);
    if (r[0] >= r[1]) {
        if (r[0] == r[1]) {
            f.st32(r[2] + kBlockNext, f.ld32(r[3] + kBlockNext));
        } else {
            r[0] -= r[1];
            f.st32(r[3] + kBlockSize, r[0]);
            r[3] += r[0] << 5;
            f.st32(r[3] + kBlockSize, r[1]);
        }
        f.st32(r[4] + kCursor, r[2]);
        r[0] = r[3] + 32;
        unmask(f, 7);
        return f.rts();
    }
    if (r[3] == f.ld32(r[4] + kCursor)) {
        r[0] = 0;
        unmask(f, 7);
        return f.rts();
    }
    r[2] = r[3];
    r[3] = f.ld32(r[3] + kBlockNext);
    f.loop_head(0x8c023674);
    goto loop;
}

TAVUN_FUNCTION(fn_8c0236fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0236fc);
    switch (f.at()) {
    case 0x8c0236fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    table_entry(f, kSlotRelease, 0x8c023706);
}

// r1 = b (the header), r2 = p, r3 = p->next, r7 = the saved SR.
TAVUN_FUNCTION(fn_8c023708) {
    Fn f(ctx, mem, resume_pc, 0x8c023708);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c023708: goto entry;
    case 0x8c023720: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_all(f, 7);
    if (r[5] == 0) goto out;
    r[1] = r[5] - 32;
    r[2] = f.ld32(r[4] + kCursor);
walk:
    r[3] = f.ld32(r[2] + kBlockNext);
    if (!(r[1] > r[2] && r[1] < r[3])) {
        if (!(r[2] >= r[3] && (r[1] > r[2] || r[1] < r[3]))) {
            r[2] = r[3];
            f.loop_head(0x8c023720);
            goto walk;
        }
    }
    // Upper merge.
    r[0] = f.ld32(r[1] + kBlockSize);
    if (r[1] + (r[0] << 5) == r[3]) {
        f.st32(r[1] + kBlockSize, r[0] + f.ld32(r[3] + kBlockSize));
        f.st32(r[1] + kBlockNext, f.ld32(r[3] + kBlockNext));
    } else {
        f.st32(r[1] + kBlockNext, r[3]);
    }
    // Lower merge.
    r[0] = f.ld32(r[2] + kBlockSize);
    if (r[2] + (r[0] << 5) == r[1]) {
        f.st32(r[2] + kBlockSize, r[0] + f.ld32(r[1] + kBlockSize));
        f.st32(r[2] + kBlockNext, f.ld32(r[1] + kBlockNext));
    } else {
        f.st32(r[2] + kBlockNext, r[1]);
    }
    f.st32(r[4] + kCursor, r[2]);
out:
    unmask(f, 7);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0237a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0237a2);
    switch (f.at()) {
    case 0x8c0237a2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    table_entry(f, kSlotResize, 0x8c0237ac);
}

// Saved registers: r8 = record, r9 = old payload, r10 = units, r11 = move count (then the chunk
// index), r12 = q, r13 = the saved SR, r14 = prev. Pre-check: r1 = acc, r2 = old size, r3 = p.
TAVUN_FUNCTION(fn_8c0237b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0237b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0237b0: goto entry;
    case 0x8c0237e8: goto precheck;
    case 0x8c023820: goto released;
    case 0x8c023830: goto search;
    case 0x8c023864: goto move_down;
    case 0x8c023870: goto moved_down;
    case 0x8c023884: goto move_up;
    case 0x8c023890: goto moved_up;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int i = 8; i <= 14; ++i) f.push(r[i]);
    f.push(ctx.pr);
    mask_all(f, 13);
    if (r[5] == 0) {
        r[0] = 0;
        goto out;
    }
    r[8] = r[4];
    r[9] = r[5];
    r[10] = units_for(r[6]);
    r[2] = f.ld32(r[9] - 32 + kBlockSize);
    if (r[2] >= r[10]) {
        r[11] = r[10];
        goto release;
    }
    r[1] = r[2];
    r[3] = f.ld32(f.ld32(r[8] + kCursor) + kBlockNext);
precheck:
    if (r[3] == f.ld32(r[8] + kCursor)) goto refuse;
    r[0] = f.ld32(r[8] + kPoolStart);
    if (!(r[3] >= r[0] && r[3] <= r[0] + f.ld32(r[8] + kPoolSize)) && r[3] != r[8])
        goto refuse;
    r[0] = f.ld32(r[3] + kBlockSize);
    if (r[0] >= r[10]) goto pass;
    if (r[3] + (r[0] << 5) == r[9] - 32) r[1] += r[0];
    if (r[9] - 32 + (r[2] << 5) == r[3]) r[1] += r[0];
    if (r[1] >= r[10]) goto pass;
    r[3] = f.ld32(r[3] + kBlockNext);
    f.loop_head(0x8c0237e8);
    goto precheck;
refuse:
    r[0] = 0;
    goto out;
pass:
    r[11] = r[2];
release:
    r[4] = r[8];
    r[5] = r[9];
    f.call(0x8c0236fc, fn_8c0236fc, 0x8c023820);
released:
    r[14] = f.ld32(r[8] + kCursor);
    r[3] = f.ld32(r[14] + kBlockNext);
search:
    r[0] = f.ld32(r[3] + kBlockSize);
    if (r[0] < r[10]) {
        if (r[3] == f.ld32(r[8] + kCursor)) {
            r[0] = 0;
            goto out;
        }
        r[14] = r[3];
        r[3] = f.ld32(r[3] + kBlockNext);
        f.loop_head(0x8c023830);
        goto search;
    }
    if (r[0] == r[10]) {
        f.st32(r[14] + kBlockNext, f.ld32(r[3] + kBlockNext));
        r[12] = r[3];
    } else {
        r[0] -= r[10];
        f.st32(r[3] + kBlockSize, r[0]);
        r[12] = r[3] + (r[0] << 5);
    }
    // Move (count - 1) chunks from the old payload r9 to r12 + 32.
    r[11] -= 1;
    if (r[9] == r[12] + 32 || r[11] == 0) goto place;
    if (r[9] < r[12] + 32) goto move_down;
    r[11] = 0 - r[11];  // r11 counts up to 0: chunk index = count + r11
    r[7] = r[11];
    goto move_up;
move_down:
    r[11] -= 1;
    r[1] = r[12] + 32 + (r[11] << 5);
    r[2] = r[9] + (r[11] << 5);
    r[0] = 32;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c023870);
moved_down:
    if (r[11] != 0) {
        f.loop_head(0x8c023864);
        goto move_down;
    }
    goto place;
move_up:
    // Chunk i = (-r7) + r11, r7 holding minus the count.
    r[1] = r[12] + 32 + ((r[11] - r[7]) << 5);
    r[2] = r[9] + ((r[11] - r[7]) << 5);
    r[0] = 32;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c023890);
moved_up:
    r[11] += 1;
    if (r[11] != 0) {
        f.loop_head(0x8c023884);
        goto move_up;
    }
place:
    f.st32(r[12] + kBlockSize, r[10]);
    f.st32(r[8] + kCursor, r[14]);
    r[0] = r[12] + 32;
out:
    unmask(f, 13);
    ctx.pr = f.pop();
    for (int i = 14; i >= 8; --i) r[i] = f.pop();
    return f.rts();
}

// r8 = n, r9 = the saved SR, r1 = offset.
TAVUN_FUNCTION(fn_8c02393e) {
    Fn f(ctx, mem, resume_pc, 0x8c02393e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02393e: goto entry;
    case 0x8c023958: goto allocated;
    case 0x8c02396a: goto clear_words;
    case 0x8c02397e: goto clear_bytes;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    mask_all(f, 9);
    r[8] = r[5] * r[6];
    r[5] = r[8];
    f.call(0x8c02364e, fn_8c02364e, 0x8c023958);
allocated:
    if (r[0] == 0 || r[8] == 0) goto out;
    r[1] = 0;
clear_words:
    f.st32(r[0] + r[1], 0);
    r[1] += 4;
    if (r[1] < r[8]) {
        f.loop_head(0x8c02396a);
        goto clear_words;
    }
    if (r[8] >= 4) goto out;
    r[1] = 0;
clear_bytes:
    f.st8(r[0] + r[1], 0);
    r[1] += 1;
    if (r[1] < r[8]) {
        f.loop_head(0x8c02397e);
        goto clear_bytes;
    }
out:
    unmask(f, 9);
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c023584, fn_8c023584, 0x8c0235c4),
    TAVUN_ROW(0x8c0235c4, fn_8c0235c4, 0x8c0235d6),
    TAVUN_ROW(0x8c0235d6, fn_8c0235d6, 0x8c0235da),
    TAVUN_ROW(0x8c0235da, fn_8c0235da, 0x8c02364e),
    TAVUN_ROW(0x8c02364e, fn_8c02364e, 0x8c02365c),
    TAVUN_ROW(0x8c02365c, fn_8c02365c, 0x8c0236fc),
    TAVUN_ROW(0x8c0236fc, fn_8c0236fc, 0x8c023708),
    TAVUN_ROW(0x8c023708, fn_8c023708, 0x8c0237a2),
    TAVUN_ROW(0x8c0237a2, fn_8c0237a2, 0x8c0237b0),
    TAVUN_ROW(0x8c0237b0, fn_8c0237b0, 0x8c02393e),
    TAVUN_ROW(0x8c02393e, fn_8c02393e, 0x8c0239d8),
};

}  // namespace orvex::gen
