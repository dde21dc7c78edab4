// The element manager's tables. The byte fill and the block release are translated and called
// directly. No routine checks a group or element number: the storage limits are the callers'.
#include "gen/tavun_part_05/element_tables.h"

#include "gen/fpu.h"
#include "gen/records/elements.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

namespace {

// The element count as a zero-extended u16.
u32 element_count(Fn& f) { return f.ld16(kElementCount) & 0xffff; }

// Fills the next free record from entry `entry` of `block` and counts it.
void append_record(Fn& f, u32 block, u32 entry, u32 images, u32 draw, u32 sizes) {
    const u32 n = element_count(f);
    const u32 rec = element_record(n);
    f.st32(rec + kData, block + (f.ld32(block + 4 + 4 * entry) & kEntryOffsetMask));
    f.st32(rec + kImageEntries, images);
    f.st32(rec + kDrawRecord, draw);
    f.st32(rec + kTextureSizes, sizes);
    f.st16(kElementCount, n + 1);
}

}  // namespace

TAVUN_FUNCTION(fn_8c060abc) {
    Fn f(ctx, mem, resume_pc, 0x8c060abc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060abc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kElementBase + 4 * r[4]);
    return f.rts();
}

// r0 = the slot of element r4 counted from the group's base (its low 16 bits).
TAVUN_FUNCTION(fn_8c060ad8) {
    Fn f(ctx, mem, resume_pc, 0x8c060ad8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060ad8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kElementBase + 4 * r[5]) & 0xffff;
    r[0] = element_slot(r[4] + r[1]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c060b10) {
    Fn f(ctx, mem, resume_pc, 0x8c060b10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060b10: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kElementBase + 4 * r[5]) & 0xffff;
    r[0] = element_record(r[4] + r[1]);
    return f.rts();
}

// Reset: r1 walks the records; the slots and depth records are left alone.
TAVUN_FUNCTION(fn_8c060b48) {
    Fn f(ctx, mem, resume_pc, 0x8c060b48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060b48: goto entry;
    case 0x8c060b60: goto clear;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    f.st16(kElementCount, r[0]);
    r[1] = kRecords;
clear:
    f.st32(r[1] + kData, 0);
    f.st32(r[1] + kImageEntries, 0);
    f.st32(r[1] + kDrawRecord, 0);
    f.st32(r[1] + kTextureSizes, 0);
    f.st16(r[1] + kRecordWord08, 0);
    f.st16(r[1] + kRecordWord10, 0);
    r[1] += kRecordSize;
    if (r[1] < element_record(kRecordCount)) {
        f.loop_head(0x8c060b60);
        goto clear;
    }
    for (u32 g = 0; g < kGroups; ++g) {
        f.st32(element_group(g) + kBlock, 0);
        f.st8(element_group(g) + kOwnsBlock, 0xff);
        f.st32(kElementBase + 4 * g, 0);
        f.st32(kDepthBase + 4 * g, 0);
    }
    return f.rts();
}

// Registration: r5 = the entry, r1 = the entry count, r2 = the image entries (stack +0).
TAVUN_FUNCTION(fn_8c060bf8) {
    Fn f(ctx, mem, resume_pc, 0x8c060bf8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060bf8: goto entry;
    case 0x8c060c40: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = f.ld32(r[15] + 4);
    f.st32(element_group(r[3]) + kBlock, r[4]);
    f.st8(element_group(r[3]) + kOwnsBlock, 1);
    f.st32(kElementBase + 4 * r[3], element_count(f));
    f.st32(kDepthBase + 4 * r[3], f.ld32(r[15] + 8));
    r[1] = f.ld32(r[4]);
    if (s32(r[5]) > s32(r[1])) r[5] = r[1];
    r[2] = f.ld32(r[15]);
next:
    if (s32(r[5]) >= s32(r[1])) return f.rts();
    append_record(f, r[4], r[5], r[2], r[6], r[7]);
    r[5] += 1;
    f.loop_head(0x8c060c40);
    goto next;
}

// Registration from a block with its own tables: r5 = the entry (from F + 2), r1 = the count,
// r2 = the image entries, r3 = the texture sizes.
TAVUN_FUNCTION(fn_8c060d00) {
    Fn f(ctx, mem, resume_pc, 0x8c060d00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060d00: goto entry;
    case 0x8c060d60: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(element_group(r[7]) + kBlock, r[4]);
    f.st8(element_group(r[7]) + kOwnsBlock, r[5] == 0 ? 1 : 0);
    f.st32(kElementBase + 4 * r[7], element_count(f));
    f.st32(kDepthBase + 4 * r[7], f.ld32(r[15]));
    r[1] = f.ld32(r[4]);
    r[3] = r[4] + (f.ld32(r[4] + 4 + 4 * r[5]) & kEntryOffsetMask) + 2;
    r[2] = r[4] + (f.ld32(r[4] + 8 + 4 * r[5]) & kEntryOffsetMask) + 2;
    r[5] += 2;
next:
    if (s32(r[5]) >= s32(r[1])) return f.rts();
    append_record(f, r[4], r[5], r[2], r[6], r[3]);
    r[5] += 1;
    f.loop_head(0x8c060d60);
    goto next;
}

// Group release: r14 = the group; an owned block word goes to the block release, which frees
// a non-zero block and clears the word.
TAVUN_FUNCTION(fn_8c060e54) {
    Fn f(ctx, mem, resume_pc, 0x8c060e54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060e54: goto entry;
    case 0x8c060e70: goto group_loop;
    case 0x8c060e84: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
group_loop:
    r[4] = element_group(r[14]) + kBlock;
    if (f.ld8(element_group(r[14]) + kOwnsBlock) != 0) {
        f.call(0x8c0beb70, fn_8c0beb70, 0x8c060e84);
    } else {
        f.st32(r[4], 0);
    }
released:
    r[14] += 1;
    if (r[14] < kGroups) {
        f.loop_head(0x8c060e70);
        goto group_loop;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Release of each registered record's data word: r14 = the record number. The data words
// point inside the group blocks, and the block release is handed them as they are.
TAVUN_FUNCTION(fn_8c060f2c) {
    Fn f(ctx, mem, resume_pc, 0x8c060f2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060f2c: goto entry;
    case 0x8c060f40: goto next;
    case 0x8c060f50: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
next:
    if (r[14] >= element_count(f)) goto done;
    r[4] = element_record(r[14]) + kData;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c060f50);
released:
    r[14] += 1;
    f.loop_head(0x8c060f40);
    goto next;
done:
    f.st16(kElementCount, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c060f7c) {
    Fn f(ctx, mem, resume_pc, 0x8c060f7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060f7c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kDepthBase + 4 * r[4]);
    return f.rts();
}

// Slot initialisation: r14 keeps the slot across the fill.
TAVUN_FUNCTION(fn_8c060f94) {
    Fn f(ctx, mem, resume_pc, 0x8c060f94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060f94: goto entry;
    case 0x8c060fb0: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = 0;
    r[6] = kSlotSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c060fb0);
filled:
    f.st16(r[14] + kSlotSignal, kNoSignal);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c060fc8) {
    Fn f(ctx, mem, resume_pc, 0x8c060fc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060fc8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kFree;
    f.st32(r[4] + kParamOwnerElement, r[0]);
    f.st32(r[4] + kParamOwnerGroup, r[0]);
    r[0] = 0;
    f.st8(r[4] + kParamAttached, r[0]);
    f.st32(r[4] + kParamTask, r[0]);
    return f.rts();
}

// Initialisation: r14 walks the slots, then the depth records; fr15 holds the depth ramp and
// fr14 its step, both saved and restored.
TAVUN_FUNCTION(fn_8c060ff2) {
    Fn f(ctx, mem, resume_pc, 0x8c060ff2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c060ff2: goto entry;
    case 0x8c061010: goto slot_loop;
    case 0x8c061020: goto slot_done;
    case 0x8c061040: goto param_loop;
    case 0x8c061050: goto param_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.push(fpu::bits(ctx.fr[15]));
    f.push(fpu::bits(ctx.fr[14]));
    r[14] = 0;
slot_loop:
    r[4] = element_slot(r[14]);
    f.call(0x8c060f94, fn_8c060f94, 0x8c061020);
slot_done:
    r[14] += 1;
    if (r[14] < kRecordCount) {
        f.loop_head(0x8c061010);
        goto slot_loop;
    }
    ctx.fr[15] = 1.0f;
    f.fld(14, kDepthStep);
    r[14] = 0;
param_loop:
    r[4] = element_param(r[14]);
    f.call(0x8c060fc8, fn_8c060fc8, 0x8c061050);
param_done:
    f.fst(15, element_param(r[14]) + kParamDepth);
    fpu::fadd(ctx, 14, 15);
    r[14] += 1;
    if (r[14] < kParamCount) {
        f.loop_head(0x8c061040);
        goto param_loop;
    }
    ctx.fr[14] = fpu::from_bits(f.pop());
    ctx.fr[15] = fpu::from_bits(f.pop());
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c060abc, fn_8c060abc, 0x8c060ad8), TAVUN_ROW(0x8c060ad8, fn_8c060ad8, 0x8c060b10),
    TAVUN_ROW(0x8c060b10, fn_8c060b10, 0x8c060b48), TAVUN_ROW(0x8c060b48, fn_8c060b48, 0x8c060bf8),
    TAVUN_ROW(0x8c060bf8, fn_8c060bf8, 0x8c060d00), TAVUN_ROW(0x8c060d00, fn_8c060d00, 0x8c060e54),
    TAVUN_ROW(0x8c060e54, fn_8c060e54, 0x8c060f2c), TAVUN_ROW(0x8c060f2c, fn_8c060f2c, 0x8c060f7c),
    TAVUN_ROW(0x8c060f7c, fn_8c060f7c, 0x8c060f94), TAVUN_ROW(0x8c060f94, fn_8c060f94, 0x8c060fc8),
    TAVUN_ROW(0x8c060fc8, fn_8c060fc8, 0x8c060ff2), TAVUN_ROW(0x8c060ff2, fn_8c060ff2, 0x8c061084),
};

}  // namespace orvex::gen
