// The element task lifecycle. Stopping is cooperative: a task gets the stop bit in its flags
// and is detached; it deletes itself on its next run. The task create and the table routines
// are called directly, the sequence look-up by address.
#include "gen/tavun_part_05/element_tasks.h"

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_scripts.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

namespace {

constexpr u32 kSequenceAddress = 0x8c064e54;

}  // namespace

// Attach: r14 = element, r13 = the new task then the old one, r12 = group, r11 = the slot.
TAVUN_FUNCTION(fn_8c061224) {
    Fn f(ctx, mem, resume_pc, 0x8c061224);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061224: goto entry;
    case 0x8c061240: goto slot_found;
    case 0x8c06124c: goto record_found;
    case 0x8c061280: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[5] = r[6];
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c061240);
slot_found:
    r[11] = r[0];
    r[4] = r[14];
    r[5] = r[12];
    f.call(0x8c060b10, fn_8c060b10, 0x8c06124c);
record_found:
    r[1] = f.ld32(r[11] + kSlotTask);
    f.st32(r[11] + kSlotTask, r[13]);
    r[13] = r[1];
    f.st8(r[11] + kSlotDone, 0);
    r[2] = f.ld32(r[0] + kData);
    f.st16(r[11] + kSlotWord0c, f.ld16(r[2]));
    f.st16(r[11] + kSlotWord0e, f.ld16(r[2] + 2));
    f.st16(r[11] + kSlotFrameCount, 0);
    if (r[13] == 0) {
        r[0] = 0;
        goto out;
    }
    request_element_stop(f, r[13], kSeqFlags);
    r[4] = r[14];
    r[5] = r[12];
    f.call(0x8c061440, fn_8c061440, 0x8c061280);
stopped:
    r[0] = u32(-1);
out:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stop all: r14 walks the depth records, then the slots.
TAVUN_FUNCTION(fn_8c061388) {
    Fn f(ctx, mem, resume_pc, 0x8c061388);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061388: goto entry;
    case 0x8c061398: goto param_loop;
    case 0x8c0613b0: goto param_reset;
    case 0x8c0613c8: goto slot_loop;
    case 0x8c0613e0: goto slot_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
param_loop:
    r[4] = element_param(r[14]);
    r[1] = f.ld32(r[4] + kParamTask);
    if (r[1] != 0) request_element_stop(f, r[1], kSubtaskState + kSeqFlags);
    f.call(0x8c060fc8, fn_8c060fc8, 0x8c0613b0);
param_reset:
    r[14] += 1;
    if (r[14] < kParamCount) {
        f.loop_head(0x8c061398);
        goto param_loop;
    }
    r[14] = 0;
slot_loop:
    r[4] = element_slot(r[14]);
    r[1] = f.ld32(r[4] + kSlotTask);
    if (r[1] != 0) request_element_stop(f, r[1], kSeqFlags);
    f.call(0x8c060f94, fn_8c060f94, 0x8c0613e0);
slot_reset:
    r[14] += 1;
    if (r[14] < kRecordCount) {
        f.loop_head(0x8c0613c8);
        goto slot_loop;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stop an element's sub-tasks: r14 = the depth record, r13 = element, r12 = group.
TAVUN_FUNCTION(fn_8c061440) {
    Fn f(ctx, mem, resume_pc, 0x8c061440);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061440: goto entry;
    case 0x8c061458: goto record_loop;
    case 0x8c061488: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = r[5];
    r[14] = 0;
record_loop:
    r[4] = element_param(r[14]);
    if (f.ld32(r[4] + kParamOwnerElement) != r[13]) goto next;
    if (f.ld32(r[4] + kParamOwnerGroup) != r[12]) goto next;
    r[1] = f.ld32(r[4] + kParamTask);
    if (r[1] != 0) request_element_stop(f, r[1], kSubtaskState + kSeqFlags);
    f.call(0x8c060fc8, fn_8c060fc8, 0x8c061488);
next:
    r[14] += 1;
    if (r[14] < kParamCount) {
        f.loop_head(0x8c061458);
        goto record_loop;
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Start: r14 = element, r13 = origin mode, r12 = group, r11 = the new task.
TAVUN_FUNCTION(fn_8c06154c) {
    Fn f(ctx, mem, resume_pc, 0x8c06154c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06154c: goto entry;
    case 0x8c061568: goto record_found;
    case 0x8c061588: goto created;
    case 0x8c0615a8: goto sequence_found;
    case 0x8c0615d0: goto based;
    case 0x8c0615e8: goto attached;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[5] = r[6];
    f.call(0x8c060b10, fn_8c060b10, 0x8c061568);
record_found:
    if (f.ld32(r[0] + kData) == 0) {
        r[0] = 0;
        goto out;
    }
    r[4] = kElementTaskHandler;
    r[5] = kElementTaskName;
    r[6] = kElementTaskList;
    r[7] = kTaskWorkSize;
    f.push(0);  // user word
    f.call(0x8c079918, fn_8c079918, 0x8c061588);
created:
    r[15] += 4;
    if (r[0] == 0) goto out;
    r[11] = r[0];
    r[1] = f.ld32(r[11] + task::kData);
    f.st16(r[1] + kSeqElement, r[14]);
    f.st16(r[1] + kSeqSequence, 0);
    r[4] = r[14];
    r[5] = 0;
    r[6] = r[12];
    f.call(kSequenceAddress, fn_8c064e54, 0x8c0615a8);
sequence_found:
    r[1] = f.ld32(r[11] + task::kData);
    f.st32(r[1] + kSeqStart, r[0]);
    f.st32(r[1] + kSeqCursor, r[0]);
    f.st16(r[1] + kSeqFlags, 0);
    f.st16(r[1] + kSeqWaitCount, 0);
    f.st16(r[1] + kSeqOriginMode, r[13]);
    f.st16(r[1] + kSeqLayer, 0);
    f.st16(r[1] + kSeqGroup, r[12]);
    r[4] = r[12];
    f.call(0x8c060f7c, fn_8c060f7c, 0x8c0615d0);
based:
    r[1] = f.ld32(r[11] + task::kData);
    f.st16(r[1] + kSeqDepthIndex, r[0]);
    f.st16(r[1] + kTaskWord1c, 0xffff);
    r[4] = r[14];
    r[5] = r[11];
    r[6] = r[12];
    f.call(0x8c061224, fn_8c061224, 0x8c0615e8);
attached:
    r[0] = r[11];
out:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stop: r14 = element, r13 = group, r12 = the detached task.
TAVUN_FUNCTION(fn_8c061622) {
    Fn f(ctx, mem, resume_pc, 0x8c061622);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061622: goto entry;
    case 0x8c061638: goto slot_found;
    case 0x8c061660: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c061638);
slot_found:
    r[12] = f.ld32(r[0] + kSlotTask);
    f.st32(r[0] + kSlotTask, 0);
    f.st8(r[0] + kSlotDone, 0);
    if (r[12] == 0) goto out;
    request_element_stop(f, r[12], kSeqFlags);
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c061440, fn_8c061440, 0x8c061660);
stopped:
out:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c06175a) {
    Fn f(ctx, mem, resume_pc, 0x8c06175a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06175a: goto entry;
    case 0x8c061768: goto slot_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c061768);
slot_found:
    if (f.ld32(r[0] + kSlotTask) == 0) r[0] = 1;
    else r[0] = f.ld8(r[0] + kSlotDone) != 0 ? 1 : 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0617a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0617a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0617a4: goto entry;
    case 0x8c0617b0: goto slot_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c0617b0);
slot_found:
    r[0] = f.ld32(r[0] + kSlotTask) != 0 ? 1 : 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c061224, fn_8c061224, 0x8c0612ac), TAVUN_ROW(0x8c061388, fn_8c061388, 0x8c061440),
    TAVUN_ROW(0x8c061440, fn_8c061440, 0x8c0614e8), TAVUN_ROW(0x8c06154c, fn_8c06154c, 0x8c061622),
    TAVUN_ROW(0x8c061622, fn_8c061622, 0x8c061670), TAVUN_ROW(0x8c06175a, fn_8c06175a, 0x8c0617a4),
    TAVUN_ROW(0x8c0617a4, fn_8c0617a4, 0x8c0617dc),
};

}  // namespace orvex::gen
