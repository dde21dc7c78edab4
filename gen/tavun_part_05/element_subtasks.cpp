// Sprite sub-tasks: each runs a second command sequence of its element and draws one sprite at
// the depth its record held when it was created. The task create and the table routines are
// called directly.
#include "gen/tavun_part_05/element_subtasks.h"

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

// Attach: r12 = element, r14 = record number, r13 = task, r11 = group.
TAVUN_FUNCTION(fn_8c0612ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0612ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0612ac: goto entry;
    case 0x8c0612cc: goto slot_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[12] = r[4];
    r[14] = r[5];
    r[13] = r[6];
    r[11] = r[7];
    r[5] = r[7];
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c0612cc);
slot_found:
    r[2] = element_param(r[14]);
    r[1] = f.ld32(r[2] + kParamTask);
    f.st32(r[2] + kParamTask, r[13]);
    f.st32(r[2] + kParamOwnerGroup, r[11]);
    f.st32(r[2] + kParamOwnerElement, r[12]);
    f.st8(r[2] + kParamAttached, 1);
    f.st16(r[2] + kParamFrameCount, f.ld16(r[0] + kSlotFrameCount) + 0xffff);
    if (r[1] == 0) {
        r[0] = 0;
    } else {
        request_element_stop(f, r[1], kSubtaskState + kSeqFlags);
        r[0] = u32(-1);
    }
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Create: r14 = element, r13 = sequence, r12 = record, r11 = origin mode, r10 = the new task;
// the layer and the group stay in the caller's stack words, at r15 + 24 and + 28.
TAVUN_FUNCTION(fn_8c061670) {
    constexpr u32 kLayerArg = 24, kGroupArg = 28;
    Fn f(ctx, mem, resume_pc, 0x8c061670);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061670: goto entry;
    case 0x8c06169c: goto created;
    case 0x8c0616b0: goto depth_read;
    case 0x8c0616cc: goto state_set;
    case 0x8c0616f8: goto attached;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[4] = kSubtaskHandler;
    r[5] = kSubtaskName;
    r[6] = kElementTaskList;
    r[7] = kSubtaskWorkSize;
    f.push(0);  // user word
    f.call(0x8c079918, fn_8c079918, 0x8c06169c);
created:
    r[15] += 4;
    if (r[0] == 0) goto out;
    r[10] = r[0];
    r[4] = r[14];
    r[5] = r[12];
    f.call(0x8c0611cc, fn_8c0611cc, 0x8c0616b0);
depth_read:
    f.fst(0, f.ld32(r[10] + task::kData) + kSubtaskDepth);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[10] + task::kData) + kSubtaskState;
    r[7] = f.ld32(r[15] + kGroupArg);
    f.call(0x8c061710, fn_8c061710, 0x8c0616cc);
state_set:
    r[1] = f.ld32(r[10] + task::kData) + kSubtaskState;
    r[7] = f.ld32(r[15] + kGroupArg);
    f.st16(r[1] + kSeqOriginMode, r[11]);
    f.st16(r[1] + kSeqLayer, f.ld32(r[15] + kLayerArg));
    f.st16(r[1] + kSeqDepthIndex, r[12]);
    f.st16(r[1] + kSeqGroup, r[7]);
    r[4] = r[14];
    r[5] = r[12];
    r[6] = r[10];
    f.call(0x8c0612ac, fn_8c0612ac, 0x8c0616f8);
attached:
out:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Sequence state set-up: r14 = the state, r13 = element, r12 = sequence.
TAVUN_FUNCTION(fn_8c061710) {
    Fn f(ctx, mem, resume_pc, 0x8c061710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c061710: goto entry;
    case 0x8c06172c: goto record_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[6];
    r[13] = r[4];
    r[12] = r[5];
    r[5] = r[7];
    f.call(0x8c060b10, fn_8c060b10, 0x8c06172c);
record_found:
    f.st16(r[14] + kSeqFlags, kFlagLoadSequence);
    f.st32(r[14] + kSeqCursor, 0);
    f.st16(r[14] + kSeqSequence, r[12]);
    f.st16(r[14] + kSeqElement, r[13]);
    f.st32(r[14] + kSeqImageEntries, f.ld32(r[0] + kImageEntries));
    f.st32(r[14] + kSeqStart, 0);
    f.st16(r[14] + kSeqWaitCount, 0);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0612ac, fn_8c0612ac, 0x8c061388),
    TAVUN_ROW(0x8c061670, fn_8c061670, 0x8c061710),
    TAVUN_ROW(0x8c061710, fn_8c061710, 0x8c06175a),
};

}  // namespace orvex::gen
