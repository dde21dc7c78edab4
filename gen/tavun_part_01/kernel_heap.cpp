// The system heap behind its allocator table. Every operation but the set-up, the table switch
// and the shutdown entry keeps the caller's SR.IMASK in the lowest word of its frame and runs at
// IMASK 15 until it returns.
#include "gen/tavun_part_01/kernel_heap.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

void mask_on(Fn& f) {
    f.r[15] -= 4;
    f.st32(f.r[15], imask(f.c));
    set_imask(f.c, 15);
}

void mask_off(Fn& f) {
    set_imask(f.c, f.ld32(f.r[15]) & 15);
    f.r[15] += 4;
}

u32 units_for(u32 bytes) { return ((bytes + 31) >> 5) + 1; }

// An entry: jumps through slot `slot` of the current table with r4-r7 untouched.
void through_table(Fn& f, u32 slot, u32 site) {
    f.r[1] = f.ld32(kHeapTable);
    f.r[0] = f.ld32(f.r[1] + slot);
    f.jump_reg(site, f.r[0]);
}

}  // namespace

// r14 = the aligned start.
TAVUN_FUNCTION(fn_8c02186c) {
    Fn f(ctx, mem, resume_pc, 0x8c02186c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02186c: goto entry;
    case 0x8c021898: goto table_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = (r[4] + 31) & ~31u;
    r[5] &= ~31u;
    f.st32(kHeapPoolStart, r[14]);
    f.st32(kHeapPoolLow, r[14]);
    f.st32(kHeapPoolSize, r[5]);
    f.st32(kHeapCursor, kHeapSentinel);
    f.st32(kHeapSentinel + kBlockNext, kHeapSentinel);
    f.st32(kHeapSentinel + kBlockSize, 0);
    f.push(r[5]);
    r[4] = 0;
    f.call(0x8c0218b2, fn_8c0218b2, 0x8c021898);
table_set:
    r[5] = f.pop();
    f.st32(r[14] + kBlockSize, r[5] >> 5);
    r[4] = r[14] + 32;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c021a12, fn_8c021a12);
}

TAVUN_FUNCTION(fn_8c0218b2) {
    Fn f(ctx, mem, resume_pc, 0x8c0218b2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0218b2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kHeapTable);
    f.st32(kHeapTable, r[4] != 0 ? r[4] : kDefaultAllocatorTable);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0218c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0218c6);
    switch (f.at()) {
    case 0x8c0218c6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// r1 = the block, r2 = the cursor, r6 = total, r7 = largest, r3 = the block's size.
TAVUN_FUNCTION(fn_8c0218ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0218ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0218ca: goto entry;
    case 0x8c0218e4: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_on(f);
    r[6] = 0;
    r[7] = 0;
    r[2] = f.ld32(kHeapCursor);
    r[1] = f.ld32(r[2] + kBlockNext);
loop:
    r[3] = f.ld32(r[1] + kBlockSize);
    if (r[3] != 0) {
        r[6] += r[3] - 1;
        if (r[3] - 1 > r[7]) r[7] = r[3] - 1;
    }
    if (r[1] != r[2]) {
        r[1] = f.ld32(r[1] + kBlockNext);
        f.loop_head(0x8c0218e4);
        goto loop;
    }
    f.st32(r[4], r[6] << 5);
    f.st32(r[5], r[7] << 5);
    mask_off(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02193a) {
    Fn f(ctx, mem, resume_pc, 0x8c02193a);
    switch (f.at()) {
    case 0x8c02193a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    through_table(f, kSlotAllocate, 0x8c021940);
}

TAVUN_FUNCTION(fn_8c021944) {
    Fn f(ctx, mem, resume_pc, 0x8c021944);
    switch (f.at()) {
    case 0x8c021944: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    through_table(f, kSlotAllocate, 0x8c02194a);
}

TAVUN_FUNCTION(fn_8c021a08) {
    Fn f(ctx, mem, resume_pc, 0x8c021a08);
    switch (f.at()) {
    case 0x8c021a08: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    through_table(f, kSlotRelease, 0x8c021a0e);
}

TAVUN_FUNCTION(fn_8c021a12) {
    Fn f(ctx, mem, resume_pc, 0x8c021a12);
    switch (f.at()) {
    case 0x8c021a12: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    through_table(f, kSlotRelease, 0x8c021a18);
}

TAVUN_FUNCTION(fn_8c021c5c) {
    Fn f(ctx, mem, resume_pc, 0x8c021c5c);
    switch (f.at()) {
    case 0x8c021c5c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    through_table(f, kSlotAllocateZeroed, 0x8c021c62);
}

TAVUN_FUNCTION(fn_8c021ab6) {
    Fn f(ctx, mem, resume_pc, 0x8c021ab6);
    switch (f.at()) {
    case 0x8c021ab6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    through_table(f, kSlotResize, 0x8c021abc);
}

// r1 = units, r2 = the starting cursor, r3 = prev, r5 = p, r6 = p's size.
TAVUN_FUNCTION(fn_8c02194e) {
    Fn f(ctx, mem, resume_pc, 0x8c02194e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02194e: goto entry;
    case 0x8c021968: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_on(f);
    r[1] = units_for(r[4]);
    r[2] = f.ld32(kHeapCursor);
    r[3] = r[2];
    r[5] = f.ld32(r[3] + kBlockNext);
loop:
    r[6] = f.ld32(r[5] + kBlockSize);
    if (r[6] >= r[1]) {
        if (r[6] == r[1]) {
            f.st32(r[3] + kBlockNext, f.ld32(r[5] + kBlockNext));
        } else {
            r[6] -= r[1];
            f.st32(r[5] + kBlockSize, r[6]);
            r[5] += r[6] << 5;
            f.st32(r[5] + kBlockSize, r[1]);
        }
        f.st32(kHeapCursor, r[3]);
        r[0] = r[5] + 32;
        goto done;
    }
    if (r[5] == r[2]) {
        r[0] = 0;
        goto done;
    }
    r[3] = r[5];
    r[5] = f.ld32(r[5] + kBlockNext);
    f.loop_head(0x8c021968);
    goto loop;
done:
    mask_off(f);
    return f.rts();
}

// r1 = the block b, r2 = p, r3 = p's next.
TAVUN_FUNCTION(fn_8c021a1c) {
    Fn f(ctx, mem, resume_pc, 0x8c021a1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021a1c: goto entry;
    case 0x8c021a34: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    mask_on(f);
    if (r[4] == 0) goto done;
    r[1] = r[4] - 32;
    r[2] = f.ld32(kHeapCursor);
walk:
    r[3] = f.ld32(r[2] + kBlockNext);
    if (!(r[1] > r[2] && r[1] < r[3])) {
        if (!(r[2] >= r[3] && (r[1] > r[2] || r[1] < r[3]))) {
            r[2] = r[3];
            f.loop_head(0x8c021a34);
            goto walk;
        }
    }
    // Upper merge.
    r[5] = f.ld32(r[1] + kBlockSize);
    if (r[1] + (r[5] << 5) == r[3]) {
        f.st32(r[1] + kBlockSize, r[5] + f.ld32(r[3] + kBlockSize));
        f.st32(r[1] + kBlockNext, f.ld32(r[3] + kBlockNext));
    } else {
        f.st32(r[1] + kBlockNext, r[3]);
    }
    // Lower merge.
    r[5] = f.ld32(r[2] + kBlockSize);
    if (r[2] + (r[5] << 5) == r[1]) {
        f.st32(r[2] + kBlockSize, r[5] + f.ld32(r[1] + kBlockSize));
        f.st32(r[2] + kBlockNext, f.ld32(r[1] + kBlockNext));
    } else {
        f.st32(r[2] + kBlockNext, r[1]);
    }
    f.st32(kHeapCursor, r[2]);
done:
    mask_off(f);
    return f.rts();
}

// r14 = the old payload, r13 = units, r12 = the move count, r11 = prev, r10 = the new block q,
// r9 = the chunk index, r8 = the new payload; r1-r7 scratch.
TAVUN_FUNCTION(fn_8c021ad4) {
    Fn f(ctx, mem, resume_pc, 0x8c021ad4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021ad4: goto entry;
    case 0x8c021b1c: goto precheck;
    case 0x8c021b64: goto released;
    case 0x8c021b70: goto search;
    case 0x8c021bb0: goto move_down;
    case 0x8c021bc4: goto moved_down;
    case 0x8c021bd0: goto move_up;
    case 0x8c021be4: goto moved_up;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 0;
        return f.rts();
    }
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_on(f);
    r[14] = r[4];
    r[13] = units_for(r[5]);
    r[1] = r[14] - 32;
    r[2] = f.ld32(r[1] + kBlockSize);  // old
    if (r[2] >= r[13]) {
        r[12] = r[13];
        goto release;
    }
    // Pre-check: r3 = acc, r5 = start, r6 = p, r7 = p's size.
    r[3] = r[2];
    r[5] = f.ld32(kHeapCursor);
    r[6] = f.ld32(r[5] + kBlockNext);
precheck:
    if (r[6] == r[5]) goto fail;
    r[4] = f.ld32(kHeapPoolLow);
    if ((r[6] < r[4] || r[6] > r[4] + f.ld32(kHeapPoolSize)) && r[6] != kHeapSentinel)
        goto fail;
    r[7] = f.ld32(r[6] + kBlockSize);
    if (r[7] >= r[13]) goto pass;
    if (r[6] + (r[7] << 5) == r[1]) r[3] += r[7];
    if (r[1] + (r[2] << 5) == r[6]) r[3] += r[7];
    if (r[3] >= r[13]) goto pass;
    r[6] = f.ld32(r[6] + kBlockNext);
    f.loop_head(0x8c021b1c);
    goto precheck;
fail:
    r[0] = 0;
    goto done;
pass:
    r[12] = r[2];
release:
    r[4] = r[14];
    f.call(0x8c021a12, fn_8c021a12, 0x8c021b64);
released:
    // Search: r11 = prev, r10 = p, r5 = the starting cursor.
    r[11] = f.ld32(kHeapCursor);
    r[5] = r[11];
    r[10] = f.ld32(r[11] + kBlockNext);
search:
    r[7] = f.ld32(r[10] + kBlockSize);
    if (r[7] < r[13]) {
        if (r[10] == r[5]) goto fail;
        r[11] = r[10];
        r[10] = f.ld32(r[10] + kBlockNext);
        f.loop_head(0x8c021b70);
        goto search;
    }
    if (r[7] == r[13]) {
        f.st32(r[11] + kBlockNext, f.ld32(r[10] + kBlockNext));
    } else {
        r[7] -= r[13];
        f.st32(r[10] + kBlockSize, r[7]);
        r[10] += r[7] << 5;
    }
    // Move (r12 - 1) chunks of 32 bytes from r14 to r8.
    r[8] = r[10] + 32;
    if (r[14] == r[8] || r[12] <= 1) goto moved;
    if (r[14] < r[8]) {
        r[9] = r[12] - 1;
        goto move_down;
    }
    r[9] = 0;
    goto move_up;
move_down:
    r[9] -= 1;
    r[1] = r[8] + (r[9] << 5);
    r[2] = r[14] + (r[9] << 5);
    r[0] = 32;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c021bc4);
moved_down:
    if (r[9] != 0) {
        f.loop_head(0x8c021bb0);
        goto move_down;
    }
    goto moved;
move_up:
    r[1] = r[8] + (r[9] << 5);
    r[2] = r[14] + (r[9] << 5);
    r[0] = 32;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c021be4);
moved_up:
    r[9] += 1;
    if (r[9] < r[12] - 1) {
        f.loop_head(0x8c021bd0);
        goto move_up;
    }
moved:
    f.st32(r[10] + kBlockSize, r[13]);
    f.st32(kHeapCursor, r[11]);
    r[0] = r[10] + 32;
done:
    mask_off(f);
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r14 = n, r13 = the payload, r1 = the offset.
TAVUN_FUNCTION(fn_8c021c7c) {
    Fn f(ctx, mem, resume_pc, 0x8c021c7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021c7c: goto entry;
    case 0x8c021c9c: goto allocated;
    case 0x8c021cb0: goto clear_words;
    case 0x8c021cc4: goto clear_bytes;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_on(f);
    r[14] = r[4] * r[5];
    r[4] = r[14];
    f.call(0x8c021944, fn_8c021944, 0x8c021c9c);
allocated:
    r[13] = r[0];
    if (r[13] == 0) goto done;
    if (r[14] == 0) goto cleared;
    r[1] = 0;
clear_words:
    f.st32(r[13] + r[1], 0);
    r[1] += 4;
    if (r[1] < r[14]) {
        f.loop_head(0x8c021cb0);
        goto clear_words;
    }
    if (r[14] >= 4) goto cleared;
    r[1] = 0;
clear_bytes:
    f.st8(r[13] + r[1], 0);
    r[1] += 1;
    if (r[1] < r[14]) {
        f.loop_head(0x8c021cc4);
        goto clear_bytes;
    }
cleared:
    r[0] = r[13];
done:
    mask_off(f);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02186c, fn_8c02186c, 0x8c0218b2),
    TAVUN_ROW(0x8c0218b2, fn_8c0218b2, 0x8c0218c6),
    TAVUN_ROW(0x8c0218c6, fn_8c0218c6, 0x8c0218ca),
    TAVUN_ROW(0x8c0218ca, fn_8c0218ca, 0x8c02193a),
    TAVUN_ROW(0x8c02193a, fn_8c02193a, 0x8c021944),
    TAVUN_ROW(0x8c021944, fn_8c021944, 0x8c02194e),
    TAVUN_ROW(0x8c02194e, fn_8c02194e, 0x8c021a08),
    TAVUN_ROW(0x8c021a08, fn_8c021a08, 0x8c021a12),
    TAVUN_ROW(0x8c021a12, fn_8c021a12, 0x8c021a1c),
    TAVUN_ROW(0x8c021a1c, fn_8c021a1c, 0x8c021ab6),
    TAVUN_ROW(0x8c021ab6, fn_8c021ab6, 0x8c021ad4),
    TAVUN_ROW(0x8c021ad4, fn_8c021ad4, 0x8c021c5c),
    TAVUN_ROW(0x8c021c5c, fn_8c021c5c, 0x8c021c7c),
    TAVUN_ROW(0x8c021c7c, fn_8c021c7c, 0x8c021d10),
};

}  // namespace orvex::gen
