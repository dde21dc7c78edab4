// The texture memory pool's release, statistics and allocation front ends. Blocks live in two
// pools (split by address) on used and free lists; small textures share pages cut into slots of
// a size class. A class outside 1 to 8 finds no class record: its allocation answers 3.
#include "gen/tavun_part_03/vram_pool.h"

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_04/gfx_pool_lists.h"
#include "gen/tavun_part_04/gfx_pool_place.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_pool;

namespace {
constexpr u32 kNotAllocated = 7;
constexpr u32 kNoSpace = 3;
u32 pool(u32 index) { return kBase + kPools + kPoolSize * index; }

// Free slots of a page: slots examined and the value of one free slot, per class mark.
struct ClassFree {
    u32 mark, slots, value;
};
constexpr ClassFree kClassFree[] = {{0x1000, 16, 144}, {0x2000, 16, 160}, {0x3000, 16, 192}, {0x4000, 16, 224},
                                    {0x5000, 8, 512},  {0x6000, 4, 864},  {0x7000, 2, 2048}, {0x8000, 1, 3424}};
// A class mark outside 0x1000 to 0x8000 examines no slot.
ClassFree class_free(u32 mark) {
    for (const ClassFree& c : kClassFree)
        if (c.mark == mark) return c;
    return {mark, 0, 0};
}
}  // namespace

// Pool look-up: the pool index as a halfword at r5, the used block starting at r4 or 0. r0
// walks the used list.
TAVUN_FUNCTION(fn_8c041a84) {
    Fn f(ctx, mem, resume_pc, 0x8c041a84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041a84: goto entry;
    case 0x8c041a96: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] >= f.ld32(kBase + kSplit) ? 1 : 0;
    f.st16(r[5], r[1]);
    r[0] = f.ld32(pool(r[1]) + kUsedHead);
walk:
    if (r[0] != 0 && f.ld32(r[0] + kStart) != r[4]) {
        r[0] = f.ld32(r[0] + kNext);
        f.loop_head(0x8c041a96);
        goto walk;
    }
    return f.rts();
}

// Free by offset: the pool index in a halfword of the frame.
TAVUN_FUNCTION(fn_8c041a60) {
    Fn f(ctx, mem, resume_pc, 0x8c041a60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041a60: goto entry;
    case 0x8c041a6c: goto looked_up;
    case 0x8c041a7a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[5] = r[15];
    f.call(0x8c041a84, fn_8c041a84, 0x8c041a6c);
looked_up:
    if (r[0] == 0) {
        r[0] = kNotAllocated;
        goto done;
    }
    r[5] = r[0];
    r[4] = f.ld16(r[15]) & 0xffff;
    f.call(0x8c041abc, fn_8c041abc, 0x8c041a7a);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Release with merging: r8 = the pool, r9 = the current block C, r10 = the free block G.
TAVUN_FUNCTION(fn_8c041abc) {
    Fn f(ctx, mem, resume_pc, 0x8c041abc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041abc: goto entry;
    case 0x8c041ad6: goto search;
    case 0x8c041ae0: goto scan;
    case 0x8c041b30: goto done;
    case 0x8c041b64: goto given_back;
    case 0x8c041b74: goto search_again;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = pool(r[4] & 0xffff);
    r[9] = r[5];
    r[4] = r[8] + kUsedHead;
    r[5] = r[8] + kUsedTail;
    r[6] = r[9];
    f.call(kListUnlink, fn_8c0542d0, 0x8c041ad6);
search:
    r[10] = f.ld32(r[8] + kFreeHead);
scan:
    if (r[10] == 0) {
        r[4] = r[8] + kFreeHead;
        r[5] = r[8] + kFreeTail;
        r[6] = r[9];
        f.call(kListPush, fn_8c054290, 0x8c041b30);
        goto done;
    }
    r[1] = f.ld32(r[9] + kStart);
    r[2] = r[1] + f.ld32(r[9] + kLength);
    r[3] = f.ld32(r[10] + kStart);
    if (r[3] != r[2] && r[3] + f.ld32(r[10] + kLength) != r[1]) {
        r[10] = f.ld32(r[10] + kNext);
        f.loop_head(0x8c041ae0);
        goto scan;
    }
    if (r[2] == r[3]) f.st32(r[10] + kStart, r[1]);
    f.st32(r[10] + kLength, f.ld32(r[10] + kLength) + f.ld32(r[9] + kLength));
    r[4] = r[9];
    f.call(kNodeGiveBack, fn_8c05424c, 0x8c041b64);
given_back:
    r[4] = r[8] + kFreeHead;
    r[5] = r[8] + kFreeTail;
    r[6] = r[10];
    f.call(kListUnlink, fn_8c0542d0, 0x8c041b74);
search_again:
    r[9] = r[10];
    f.loop_head(0x8c041ad6);
    goto search;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Statistics: the free bytes of both pools and of the free page slots at r4, the largest free
// block at r5. r1 = node or page, r2 = pool, r3 = total, r6 = largest of pool 0, r7 = of pool 1.
TAVUN_FUNCTION(fn_8c0423c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0423c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0423c0: goto entry;
    case 0x8c0423d0: goto free_block;
    case 0x8c042400: goto page;
    case 0x8c042420: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = 0;
    r[6] = 0;
    r[7] = 0;
    r[2] = 0;
    r[1] = f.ld32(pool(0) + kFreeHead);
free_block:
    if (r[1] == 0 && r[2] == 0) {
        r[2] = 1;
        r[1] = f.ld32(pool(1) + kFreeHead);
    }
    if (r[1] != 0) {
        r[0] = f.ld32(r[1] + kLength);
        r[3] += r[0];
        if (r[2] == 0 && r[0] > r[6]) r[6] = r[0];
        if (r[2] == 1 && r[0] > r[7]) r[7] = r[0];
        r[1] = f.ld32(r[1] + kNext);
        f.loop_head(0x8c0423d0);
        goto free_block;
    }
    r[1] = f.ld32(kBase + kPages);
page:
    if (r[1] != 0) {
        r[0] = f.ld16(r[1] + kPageFlags) & kClassMask;
        r[2] = 0;
    slot:
        if (r[2] < class_free(r[0]).slots) {
            if (f.ld32(r[1] + kSlots + 4 * r[2]) == 0) r[3] += class_free(r[0]).value;
            r[2] += 1;
            f.loop_head(0x8c042420);
            goto slot;
        }
        r[1] = f.ld32(r[1] + kPageNext);
        f.loop_head(0x8c042400);
        goto page;
    }
    f.st32(r[4], r[3]);
    f.st32(r[5], r[7] > r[6] ? r[7] : r[6]);
    r[0] = 0;
    return f.rts();
}

// Drop the reserved area.
TAVUN_FUNCTION(fn_8c041c00) {
    Fn f(ctx, mem, resume_pc, 0x8c041c00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041c00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kBase + kReserveSize, 0);
    f.st32(kBase + kReserveOwner, 0);
    r[0] = 0;
    return f.rts();
}

namespace {
// The pool choice's answer from the two largest free blocks in the frame words at r15 and
// r15 + 4: pool 1 only when pool 0's is smaller.
u32 chosen_pool(Fn& f) { return f.ld32(f.r[15]) < f.ld32(f.r[15] + 4) ? 1 : 0; }
}  // namespace

// Block: r8 = flags, r9 = bytes, r10 = owner word; two frame words for the pool choice.
TAVUN_FUNCTION(fn_8c040960) {
    Fn f(ctx, mem, resume_pc, 0x8c040960);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040960: goto entry;
    case 0x8c04098a: goto measured;
    case 0x8c0409c0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[7] = 0;
    if (f.ld32(kBase + kMode) != 1) {
        r[4] = r[15];
        r[5] = r[15] + 4;
        f.call(kLargestFree, fn_8c0544c0, 0x8c04098a);
    measured:
        r[7] = chosen_pool(f);
    }
    r[4] = (r[8] & 2) != 0 ? kFixed : 0;
    r[5] = r[9];
    r[6] = r[10];
    if ((r[8] & 1) != 0) f.call(kAllocate2k, fn_8c053ffe, 0x8c0409c0);
    else f.call(kAllocate, fn_8c053ece, 0x8c0409c0);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Reserve: rounded up to 32 bytes, at most 0x400000; set aside at the next initialisation.
TAVUN_FUNCTION(fn_8c040a40) {
    Fn f(ctx, mem, resume_pc, 0x8c040a40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040a40: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[4] & 31) != 0) r[4] = (r[4] + 32) & ~31u;
    if (r[4] > 0x400000) {
        r[0] = kNoSpace;
        return f.rts();
    }
    f.st32(kBase + kReserveSize, r[4]);
    f.st32(kBase + kReserveOwner, r[5]);
    r[0] = 0;
    return f.rts();
}

// Slot: the class record filled in the frame and handed on as five stack words. r8 = flags,
// r9 = class, r10 = owner word.
TAVUN_FUNCTION(fn_8c040aa0) {
    Fn f(ctx, mem, resume_pc, 0x8c040aa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040aa0: goto entry;
    case 0x8c040ac4: goto filled;
    case 0x8c040aea: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    if (r[9] < 1 || r[9] > 8) {
        r[0] = kNoSpace;
        goto out;
    }
    r[15] -= kClassRecordSize;
    r[4] = r[15];
    r[5] = r[9];
    f.call(kFillClass, fn_8c054320, 0x8c040ac4);
filled:
    r[4] = r[8] & 1;
    r[5] = r[10];
    f.call(0x8c040b04, fn_8c040b04, 0x8c040aea);
done:
    r[15] += kClassRecordSize;
out:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Slot with a class record: the first page of the class with a free slot, or a new page with
// its own block. r8 = allocator choice, r9 = owner word, r10 = class mark, r11 = stride, r12 =
// page block size, r13 = slot count, r14 = page; r1 = slot index. Two frame words for the pool
// choice; the class record is the caller's five stack words above the saved registers.
TAVUN_FUNCTION(fn_8c040b04) {
    Fn f(ctx, mem, resume_pc, 0x8c040b04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040b04: goto entry;
    case 0x8c040b40: goto page;
    case 0x8c040b50: goto slot;
    case 0x8c040b80: goto taken;
    case 0x8c040b90: goto cleared;
    case 0x8c040ba0: goto pushed;
    case 0x8c040bc0: goto measured;
    case 0x8c040be0: goto allocated;
    case 0x8c040c00: goto given_back;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[10] = f.stack_word(32 + kClassMark);
    r[11] = f.stack_word(32 + kStride);
    r[12] = f.stack_word(32 + kPageBlock);
    r[13] = f.stack_word(32 + kSlotCount);
    r[15] -= 8;
    r[8] = r[4];
    r[9] = r[5];
    r[14] = f.ld32(kBase + kPages);
page:
    if (r[14] == 0) goto new_page;
    if ((f.ld16(r[14] + kPageFlags) & kClassMask) != r[10]) goto next_page;
    r[1] = 0;
slot:
    if (r[1] < r[13]) {
        if (f.ld32(r[14] + kSlots + 4 * r[1]) == 0) goto hand_out;
        r[1] += 1;
        f.loop_head(0x8c040b50);
        goto slot;
    }
next_page:
    r[14] = f.ld32(r[14] + kPageNext);
    f.loop_head(0x8c040b40);
    goto page;
new_page:
    f.call(0x8c040caa, fn_8c040caa, 0x8c040b80);
taken:
    r[14] = r[0];
    if (r[14] == 0) goto no_space;
    r[1] = 0;
cleared:
    if (r[1] < 16) {
        f.st32(r[14] + kSlots + 4 * r[1], 0);
        r[1] += 1;
        f.loop_head(0x8c040b90);
        goto cleared;
    }
    r[4] = kBase + kPages;
    r[5] = r[14];
    f.call(0x8c040cec, fn_8c040cec, 0x8c040ba0);
pushed:
    f.st16(r[14] + kPageFlags, f.ld16(r[14] + kPageFlags) | r[10]);
    r[7] = 0;
    if (f.ld32(kBase + kMode) != 1) {
        r[4] = r[15];
        r[5] = r[15] + 4;
        f.call(kLargestFree, fn_8c0544c0, 0x8c040bc0);
    measured:
        r[7] = chosen_pool(f);
    }
    r[4] = kIsPage;
    r[5] = r[12];
    r[6] = r[14] + kPageBase;
    if (r[8] != 0) f.call(kAllocate2k, fn_8c053ffe, 0x8c040be0);
    else f.call(kAllocate, fn_8c053ece, 0x8c040be0);
allocated:
    if (r[0] != 0) {
        f.st32(kBase + kPages, f.ld32(r[14] + kPageNext));
        r[4] = r[14];
        f.call(kPageGiveBack, fn_8c054448, 0x8c040c00);
        goto no_space;
    }
    r[1] = 0;
hand_out:
    f.st32(r[9], f.ld32(r[14] + kPageBase) + r[1] * ((r[11] >> 2) * 4));
    f.st32(r[14] + kSlots + 4 * r[1], r[9]);
    f.st16(r[14] + kPageFlags, f.ld16(r[14] + kPageFlags) | 2);
    r[0] = 0;
    goto done;
given_back:
no_space:
    r[0] = kNoSpace;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Take a page record: the first of the table with bit 0 clear, marked 1; or 0. r1 counts.
TAVUN_FUNCTION(fn_8c040caa) {
    Fn f(ctx, mem, resume_pc, 0x8c040caa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040caa: goto entry;
    case 0x8c040cb6: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    if (r[1] >= f.ld32(kBase + kPageCount)) {
        r[0] = 0;
        return f.rts();
    }
    r[0] = f.ld32(kBase + kPageTable) + kPageRecordSize * r[1];
    if ((f.ld16(r[0] + kPageFlags) & 1) == 0) {
        f.st16(r[0] + kPageFlags, 1);
        return f.rts();
    }
    r[1] += 1;
    f.loop_head(0x8c040cb6);
    goto loop;
}

// Push: node +4 = the head's value, head = node.
TAVUN_FUNCTION(fn_8c040cec) {
    Fn f(ctx, mem, resume_pc, 0x8c040cec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040cec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + kPageNext, f.ld32(r[4]));
    f.st32(r[4], r[5]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c041a60, fn_8c041a60, 0x8c041a84),
    TAVUN_ROW(0x8c041a84, fn_8c041a84, 0x8c041abc),
    TAVUN_ROW(0x8c041abc, fn_8c041abc, 0x8c041c00),
    TAVUN_ROW(0x8c0423c0, fn_8c0423c0, 0x8c042580),
    TAVUN_ROW(0x8c041c00, fn_8c041c00, 0x8c041c40),
    TAVUN_ROW(0x8c040960, fn_8c040960, 0x8c040a40),
    TAVUN_ROW(0x8c040a40, fn_8c040a40, 0x8c040aa0),
    TAVUN_ROW(0x8c040aa0, fn_8c040aa0, 0x8c040b04),
    TAVUN_ROW(0x8c040b04, fn_8c040b04, 0x8c040caa),
    TAVUN_ROW(0x8c040caa, fn_8c040caa, 0x8c040cec),
    TAVUN_ROW(0x8c040cec, fn_8c040cec, 0x8c040d20),
};

}  // namespace orvex::gen
