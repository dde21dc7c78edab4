// Task records and lists. Records come from a last-in first-out pool of 256, lists are doubly
// linked through next/prev with 0 at both ends, and a deleted record keeps its links (the
// runner follows them).
#include "gen/tavun_part_06/tasks.h"

#include "gen/records/task.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_06/task_heap.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace task;

// Reset: names cleared and the pool refilled in record order, every list emptied, the heap
// zeroed and made one free block, the pool index 0. Ages, links and system_task stay.
TAVUN_FUNCTION(fn_8c079850) {
    Fn f(ctx, mem, resume_pc, 0x8c079850);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079850: goto entry;
    case 0x8c079860: goto records;
    case 0x8c079880: goto lists;
    case 0x8c0798a4: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = 0;
records:
    f.st8(record_at(r[1]) + kName, 0);
    f.st32(kPool + 4 * r[1], record_at(r[1]));
    r[1] += 1;
    if (r[1] < kRecordCount) {
        f.loop_head(0x8c079860);
        goto records;
    }
    r[1] = 0;
lists:
    f.st32(list_at(r[1]) + kListHead, 0);
    f.st32(list_at(r[1]) + kListTail, 0);
    r[1] += 1;
    if (r[1] < kListCount) {
        f.loop_head(0x8c079880);
        goto lists;
    }
    r[4] = kHeap;
    r[5] = 0;
    r[6] = kHeapSize / 4;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c0798a4);
filled:
    f.st32(kHeap + kBlockNext, 0);
    f.st32(kHeap + kBlockSize, kHeapSize);
    f.st32(kHeapRoot, kHeap);
    f.st16(kPoolIndex, 0);
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// Create as one body; the rows that enter it further on run on the frame its entry built. Its
// stores carry the address of the row their block lies in, whichever row the run entered by:
// pr and r8-r14 saved (32 bytes), the user word above them. r8 = handler, r9 = name, r10 = list,
// r11 = work size, then head; r12 = tail; r13 = the record; r14 = the work area.
constexpr u32 kCreateFrame = 32;

void create(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c079918: goto entry;
    case 0x8c079944: goto taken;
    case 0x8c07994a: goto b94a;
    case 0x8c079950: goto allocated;
    case 0x8c07995c: goto given_back;
    case 0x8c07996e: goto b96e;
    case 0x8c079978: goto zeroed;
    case 0x8c079984: goto b984;
    case 0x8c0799fc: goto named;
    case 0x8c079a0c: goto ba0c;
    case 0x8c079a22: goto ba22;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[6]) >= s32(kListCount)) {
        r[0] = 0;
        return f.rts();
    }
    f.push_at(0x8c079918, ctx.pr);
    for (int n = 14; n >= 8; --n) f.push_at(0x8c079918, r[n]);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    f.call(0x8c079c7c, fn_8c079c7c, 0x8c079944);
taken:
    r[13] = r[0];
    if (r[13] == 0) goto out;
b94a:
    if (r[11] == 0) goto b984;
    r[4] = r[11];
    f.call(0x8c079cd8, fn_8c079cd8, 0x8c079950);
allocated:
    r[14] = r[0];
    if (r[14] != 0) goto b96e;
    r[4] = r[13];
    f.call(0x8c079cb4, fn_8c079cb4, 0x8c07995c);
given_back:
    r[0] = 0;
    goto out;
b96e:
    r[4] = r[14];
    r[5] = 0;
    r[6] = r[11];
    f.call(0x8c022be0, fn_8c022be0, 0x8c079978);
zeroed:
    goto fill;
b984:
    r[14] = 0;
fill:
    r[11] = f.ld32(list_at(r[10]) + kListHead);
    r[12] = f.ld32(list_at(r[10]) + kListTail);
    f.st32_at(0x8c079984, r[13] + kRecordWord0, 0);
    f.st32_at(0x8c079984, r[13] + kCallback, r[8]);
    f.st32_at(0x8c079984, r[13] + kSavedCallback, 0);
    f.st32_at(0x8c079984, r[13] + kData, r[14]);
    r[1] = f.ld32(r[15] + kCreateFrame);
    f.st32_at(0x8c079984, r[13] + kUser, r[1]);
    f.st32_at(0x8c079984, r[13] + kPriority, r[10]);
    f.st16_at(0x8c079984, r[13] + kAge, 0);
    r[4] = r[13] + kName;
    r[5] = r[9];
    r[6] = kNameLength;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c0799fc);
named:
    f.st8_at(0x8c079984, r[13] + kNameLast, 0);
    f.st32_at(0x8c079984, r[13] + kNext, 0);
    if (r[11] != 0) goto ba0c;
    f.st32_at(0x8c079984, r[13] + kPrev, 0);
    r[11] = r[13];
    r[12] = r[13];
    goto ba22;
ba0c:
    f.st32_at(0x8c079a0c, r[13] + kPrev, r[12]);
    f.st32_at(0x8c079a0c, r[12] + kNext, r[13]);
    r[12] = r[13];
ba22:
    f.st32_at(0x8c079a22, list_at(r[10]) + kListHead, r[11]);
    f.st32_at(0x8c079a22, list_at(r[10]) + kListTail, r[12]);
    r[0] = r[13];
out:
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    f.rts();
}

// A row of create: a fresh call at its own block (only create's entry costs the entry cycle),
// or a resume point of its range.
void create_row(Ctx& ctx, Memory& mem, u32 resume_pc, u32 self) {
    Fn f(ctx, mem, resume_pc, self);
    create(f);
}

}  // namespace

TAVUN_FUNCTION(fn_8c079918) { create_row(ctx, mem, resume_pc, 0x8c079918); }
TAVUN_FUNCTION(fn_8c07994a) { create_row(ctx, mem, resume_pc, 0x8c07994a); }
TAVUN_FUNCTION(fn_8c07996e) { create_row(ctx, mem, resume_pc, 0x8c07996e); }
TAVUN_FUNCTION(fn_8c079984) { create_row(ctx, mem, resume_pc, 0x8c079984); }
TAVUN_FUNCTION(fn_8c079a0c) { create_row(ctx, mem, resume_pc, 0x8c079a0c); }
TAVUN_FUNCTION(fn_8c079a22) { create_row(ctx, mem, resume_pc, 0x8c079a22); }

// Delete: an already deleted record enters the stop loop. r8 = the record, r9 = head,
// r10 = tail, r11 = the list.
TAVUN_FUNCTION(fn_8c079a54) {
    Fn f(ctx, mem, resume_pc, 0x8c079a54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079a54: goto entry;
    case 0x8c079a6c: goto stopped;
    case 0x8c079a90: goto released;
    case 0x8c079b24: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[8] = r[4];
    r[0] = f.ld16(r[8] + kAge);
    if ((r[0] & 0xffff) == kAgeDeleted) {
        f.call(0x8c0950ee, fn_8c0950ee, 0x8c079a6c);
    stopped:;
    }
    r[11] = list_at(f.ld32(r[8] + kPriority));
    r[9] = f.ld32(r[11] + kListHead);
    r[10] = f.ld32(r[11] + kListTail);
    r[4] = f.ld32(r[8] + kData);
    if (r[4] != 0) f.call(0x8c079e08, fn_8c079e08, 0x8c079a90);
released:
    if (r[9] == r[10]) {
        r[9] = 0;
        r[10] = 0;
    } else if (r[8] == r[9]) {
        r[9] = f.ld32(r[8] + kNext);
        f.st32(r[9] + kPrev, 0);
    } else if (r[8] == r[10]) {
        r[10] = f.ld32(r[8] + kPrev);
        f.st32(r[10] + kNext, 0);
    } else {
        r[1] = f.ld32(r[8] + kPrev);
        r[2] = f.ld32(r[8] + kNext);
        f.st32(r[1] + kNext, r[2]);
        f.st32(r[2] + kPrev, r[1]);
    }
    f.st16(r[8] + kAge, kAgeDeleted);
    f.st32(r[11] + kListHead, r[9]);
    f.st32(r[11] + kListTail, r[10]);
    r[4] = r[8];
    f.call(0x8c079cb4, fn_8c079cb4, 0x8c079b24);
returned:
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Set handler: the record's callback, when there is a record.
TAVUN_FUNCTION(fn_8c079b32) {
    Fn f(ctx, mem, resume_pc, 0x8c079b32);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079b32: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] != 0) f.st32_at(0x8c079b42, r[5] + kCallback, r[4]);
    return f.rts();
}

// Restore handler: callback = saved_callback; the record is not tested.
TAVUN_FUNCTION(fn_8c079b50) {
    Fn f(ctx, mem, resume_pc, 0x8c079b50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079b50: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + kSavedCallback);
    f.st32_at(0x8c079b5a, r[4] + kCallback, r[0]);
    return f.rts();
}

// Owner word: r0 = user.
TAVUN_FUNCTION(fn_8c07981c) {
    Fn f(ctx, mem, resume_pc, 0x8c07981c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07981c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + kUser);
    return f.rts();
}

// Owner's work area: r0 = data of the record in user; neither is tested for 0.
TAVUN_FUNCTION(fn_8c079830) {
    Fn f(ctx, mem, resume_pc, 0x8c079830);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079830: goto entry;
    case 0x8c07983c: goto owner;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c07981c, fn_8c07981c, 0x8c07983c);
owner:
    r[0] = f.ld32(r[0] + kData);
    ctx.pr = f.pop();
    return f.rts();
}

// Pool take: r0 = the entry at the index (then counted up), or 0 with nothing changed.
TAVUN_FUNCTION(fn_8c079c7c) {
    Fn f(ctx, mem, resume_pc, 0x8c079c7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079c7c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(kPoolIndex);
    if (s32(r[1]) > 255) {
        r[0] = 0;
        return f.rts();
    }
    f.st16(kPoolIndex, r[1] + 1);
    r[0] = f.ld32(kPool + 4 * r[1]);
    return f.rts();
}

// Pool return: the index counted down, r4 stored at the new index (not checked).
TAVUN_FUNCTION(fn_8c079cb4) {
    Fn f(ctx, mem, resume_pc, 0x8c079cb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079cb4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(kPoolIndex) - 1;
    f.st16(kPoolIndex, r[1]);
    r[1] = u32(s32(s16(r[1])));
    f.st32(kPool + 4 * r[1], r[4]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07981c, fn_8c07981c, 0x8c079830),
    TAVUN_ROW(0x8c079830, fn_8c079830, 0x8c079850),
    TAVUN_ROW(0x8c079850, fn_8c079850, 0x8c079918),
    TAVUN_ROW(0x8c079918, fn_8c079918, 0x8c07994a),
    TAVUN_ROW(0x8c07994a, fn_8c07994a, 0x8c07996e),
    TAVUN_ROW(0x8c07996e, fn_8c07996e, 0x8c079984),
    TAVUN_ROW(0x8c079984, fn_8c079984, 0x8c079a0c),
    TAVUN_ROW(0x8c079a0c, fn_8c079a0c, 0x8c079a22),
    TAVUN_ROW(0x8c079a22, fn_8c079a22, 0x8c079a54),
    TAVUN_ROW(0x8c079a54, fn_8c079a54, 0x8c079b32),
    TAVUN_ROW(0x8c079b32, fn_8c079b32, 0x8c079b50),
    TAVUN_ROW(0x8c079b50, fn_8c079b50, 0x8c079b80),
    TAVUN_ROW(0x8c079c7c, fn_8c079c7c, 0x8c079cb4),
    TAVUN_ROW(0x8c079cb4, fn_8c079cb4, 0x8c079cd8),
};

}  // namespace orvex::gen
