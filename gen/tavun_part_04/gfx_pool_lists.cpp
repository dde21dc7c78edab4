// The texture memory pool's building blocks. The list routines check nothing: they work on any
// head and tail word pair and any node with its links at +4 (prev) and +8 (next).
#include "gen/tavun_part_04/gfx_pool_lists.h"

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_pool;

namespace {

struct SlotClass {
    u32 tag, slot_size, aux, page_bytes;
};
constexpr SlotClass kClasses[8] = {
    {0x1000, 128, 32, 3984},   {0x2000, 128, 32, 4000},  {0x3000, 128, 64, 4032},
    {0x4000, 128, 96, 4064},   {0x5000, 256, 256, 4096}, {0x6000, 512, 352, 3936},
    {0x7000, 1024, 1024, 4096}, {0x8000, 2048, 1376, 3424},
};
constexpr u32 kSlotRun = 2048;

}  // namespace

// Node entry: r0 walks the table, r3 counts, r2 = node_count; the first free entry's flags
// become 1.
TAVUN_FUNCTION(fn_8c0541c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0541c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0541c4: goto entry;
    case 0x8c0541d6: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kBase + kNodeCount);
    r[0] = f.ld32(kBase + kNodes);
    r[3] = 0;
walk:
    if (r[3] >= r[2]) {
        r[0] = 0;
        return f.rts();
    }
    if ((f.ld16(r[0]) & 1) == 0) {
        f.st16(r[0], kTaken);
        return f.rts();
    }
    r[0] += kNodeSize;
    r[3] += 1;
    f.loop_head(0x8c0541d6);
    goto walk;
}

// Node release: the whole table is walked (r1 = entry, r3 = count, r2 = node_count); every
// entry at r4 gets flags bit 0 cleared.
TAVUN_FUNCTION(fn_8c05424c) {
    Fn f(ctx, mem, resume_pc, 0x8c05424c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05424c: goto entry;
    case 0x8c05425a: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kBase + kNodeCount);
    r[1] = f.ld32(kBase + kNodes);
    r[3] = 0;
walk:
    if (r[3] >= r[2]) return f.rts();
    if (r[1] == r[4]) f.st16(r[1], f.ld16(r[1]) & 0xfffe);
    r[1] += kNodeSize;
    r[3] += 1;
    f.loop_head(0x8c05425a);
    goto walk;
}

// Slot page release: as the node release over page_table and page_count.
TAVUN_FUNCTION(fn_8c054448) {
    Fn f(ctx, mem, resume_pc, 0x8c054448);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c054448: goto entry;
    case 0x8c054456: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kBase + kPageCount);
    r[1] = f.ld32(kBase + kPageTable);
    r[3] = 0;
walk:
    if (r[3] >= r[2]) return f.rts();
    if (r[1] == r[4]) f.st16(r[1], f.ld16(r[1]) & 0xfffe);
    r[1] += kPageRecordSize;
    r[3] += 1;
    f.loop_head(0x8c054456);
    goto walk;
}

// Insert at the front; r1 = the old first node. The tail word changes only for an empty list.
TAVUN_FUNCTION(fn_8c054290) {
    Fn f(ctx, mem, resume_pc, 0x8c054290);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c054290: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4]);
    if (r[1] == 0) {
        f.st32(r[6] + kPrev, 0);
        f.st32(r[6] + kNext, 0);
        f.st32(r[4], r[6]);
        f.st32(r[5], r[6]);
        return f.rts();
    }
    f.st32(r[6] + kPrev, f.ld32(r[1] + kPrev));
    f.st32(r[6] + kNext, r[1]);
    f.st32(r[1] + kPrev, r[6]);
    f.st32(r[4], r[6]);
    return f.rts();
}

// Insert r5 after r6; r1 = r6's old next.
TAVUN_FUNCTION(fn_8c0542b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0542b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0542b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[6] + kNext);
    if (r[1] == 0) {
        f.st32(r[4], r[5]);
        f.st32(r[5] + kPrev, r[6]);
        f.st32(r[5] + kNext, 0);
    } else {
        f.st32(r[1] + kPrev, r[5]);
        f.st32(r[5] + kPrev, r[6]);
        f.st32(r[5] + kNext, r[1]);
    }
    f.st32(r[6] + kNext, r[5]);
    return f.rts();
}

// Unlink: r1 = prev and r2 = next are read first; the node keeps its own links.
TAVUN_FUNCTION(fn_8c0542d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0542d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0542d0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[6] + kPrev);
    r[2] = f.ld32(r[6] + kNext);
    if (r[1] == 0) f.st32(r[4], r[2]);
    else f.st32(r[1] + kNext, r[2]);
    if (r[2] == 0) f.st32(r[5], r[1]);
    else f.st32(r[2] + kPrev, r[1]);
    return f.rts();
}

// Largest free block of each area: r2 walks a free list, r1 keeps the maximum.
TAVUN_FUNCTION(fn_8c0544c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0544c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0544c0: goto entry;
    case 0x8c0544ca: goto walk0;
    case 0x8c0544ec: goto walk1;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    r[2] = f.ld32(kBase + kAreaLists + kFreeHead);
walk0:
    if (r[2] != 0) {
        r[3] = f.ld32(r[2] + kLength);
        if (r[3] > r[1]) r[1] = r[3];
        r[2] = f.ld32(r[2] + kNext);
        f.loop_head(0x8c0544ca);
        goto walk0;
    }
    f.st32(r[4], r[1]);
    r[1] = 0;
    r[2] = f.ld32(kBase + kAreaLists + kPoolSize + kFreeHead);
walk1:
    if (r[2] != 0) {
        r[3] = f.ld32(r[2] + kLength);
        if (r[3] > r[1]) r[1] = r[3];
        r[2] = f.ld32(r[2] + kNext);
        f.loop_head(0x8c0544ec);
        goto walk1;
    }
    f.st32(r[5], r[1]);
    r[0] = 0;
    return f.rts();
}

// Slot class record: r14 keeps the record across the runtime's division (dividend r1, divisor
// r0, result r0).
TAVUN_FUNCTION(fn_8c054320) {
    Fn f(ctx, mem, resume_pc, 0x8c054320);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c054320: goto entry;
    case 0x8c05436a: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] < 1 || r[5] > 8) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    {
        const SlotClass& c = kClasses[r[5] - 1];
        f.st32(r[14] + kClassMark, c.tag);
        f.st32(r[14] + kStride, c.slot_size);
        f.st32(r[14] + kClassAux, c.aux);
        f.st32(r[14] + kPageBlock, c.page_bytes);
        r[0] = c.slot_size;
    }
    r[1] = kSlotRun;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c05436a);
divided:
    f.st32(r[14] + kSlotCount, r[0]);
    r[0] = 1;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0541c4, fn_8c0541c4, 0x8c05424c), TAVUN_ROW(0x8c05424c, fn_8c05424c, 0x8c054290),
    TAVUN_ROW(0x8c054290, fn_8c054290, 0x8c0542b4), TAVUN_ROW(0x8c0542b4, fn_8c0542b4, 0x8c0542d0),
    TAVUN_ROW(0x8c0542d0, fn_8c0542d0, 0x8c054320), TAVUN_ROW(0x8c054320, fn_8c054320, 0x8c054448),
    TAVUN_ROW(0x8c054448, fn_8c054448, 0x8c0544c0), TAVUN_ROW(0x8c0544c0, fn_8c0544c0, 0x8c054520),
};

}  // namespace orvex::gen
