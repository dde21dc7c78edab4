// Operations of the element script task: r4 = the first operand word, r5 = the task's
// ElementScriptState, r6 = the task; r0 = control code << 8 | operand words to step over.
#include "gen/tavun_part_05/element_ops.h"

#include "gen/records/elements.h"
#include "gen/tavun_part_05/element_subtasks.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

void script_frame_wait(Fn& f, u32 state) {
    u32* r = f.r;
    f.enter();
    r[1] = (f.ld16(state + kSeqWaitCount) + 1) & 0xffff;
    f.st16(state + kSeqWaitCount, r[1]);
    if (r[1] < (f.ld16(r[4]) & 0xffff)) {
        r[0] = 0x0101;
        return;
    }
    f.st16(state + kSeqWaitCount, 0);
    r[0] = 0x0401;
}

void script_end_mark(Fn& f, u32 state, u32 result) {
    f.enter();
    f.st16(state + kSeqFlags, f.ld16(state + kSeqFlags) | kFlagEndMark);
    f.r[0] = result;
}

// The sprite's display record is record_index + operand 0 (16 bits); stack arguments: the
// space parameter, then the group above it.
TAVUN_FUNCTION(fn_8c065536) {
    Fn f(ctx, mem, resume_pc, 0x8c065536);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065536: goto entry;
    case 0x8c065594: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[6] = (f.ld16(r[4]) + f.ld16(r[5] + kSeqDepthIndex)) & 0xffff;
    r[1] = f.ld16(r[4] + 2);
    f.push(f.ld16(r[5] + kSeqGroup));
    f.push(f.ld16(r[5] + kSeqLayer));
    r[7] = f.ld16(r[5] + kSeqOriginMode);
    r[4] = f.ld16(r[5] + kSeqElement);
    r[5] = r[1];
    f.call(0x8c061670, fn_8c061670, 0x8c065594);
started:
    r[15] += 8;
    r[0] = 0x0002;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0655ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0655ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0655ac: goto entry;
    default: return f.miss();
    }
entry:
    script_frame_wait(f, r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0655e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0655e8);
    switch (f.at()) {
    case 0x8c0655e8: goto entry;
    default: return f.miss();
    }
entry:
    script_end_mark(f, f.r[5], 0x0200);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065608) {
    Fn f(ctx, mem, resume_pc, 0x8c065608);
    switch (f.at()) {
    case 0x8c065608: goto entry;
    default: return f.miss();
    }
entry:
    script_end_mark(f, f.r[5], 0x1000);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065628) {
    Fn f(ctx, mem, resume_pc, 0x8c065628);
    switch (f.at()) {
    case 0x8c065628: goto entry;
    default: return f.miss();
    }
entry:
    script_end_mark(f, f.r[5], 0x0800);
    return f.rts();
}

// r14 = the operands across the slot look-up.
TAVUN_FUNCTION(fn_8c065648) {
    Fn f(ctx, mem, resume_pc, 0x8c065648);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065648: goto entry;
    case 0x8c06566c: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld16(r[5] + kSeqElement) & 0xffff;
    r[5] = f.ld16(r[5] + kSeqGroup);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c06566c);
found:
    f.st16(r[0] + kSlotWord0c, f.ld16(r[14]));
    f.st16(r[0] + kSlotWord0e, f.ld16(r[14] + 2));
    r[0] = 0x0002;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c06569c) {
    Fn f(ctx, mem, resume_pc, 0x8c06569c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06569c: goto entry;
    case 0x8c0656c0: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld16(r[5] + kSeqElement) & 0xffff;
    r[5] = f.ld16(r[5] + kSeqGroup);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c0656c0);
found:
    f.st16(r[0] + kSlotSignal, f.ld16(r[14]));
    r[0] = 0x0001;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c065536, fn_8c065536, 0x8c0655ac), TAVUN_ROW(0x8c0655ac, fn_8c0655ac, 0x8c0655e8),
    TAVUN_ROW(0x8c0655e8, fn_8c0655e8, 0x8c065608), TAVUN_ROW(0x8c065608, fn_8c065608, 0x8c065628),
    TAVUN_ROW(0x8c065628, fn_8c065628, 0x8c065648), TAVUN_ROW(0x8c065648, fn_8c065648, 0x8c06569c),
    TAVUN_ROW(0x8c06569c, fn_8c06569c, 0x8c0656e4),
};

}  // namespace orvex::gen
