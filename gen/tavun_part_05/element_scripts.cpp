// The element script tasks. A frame's script run takes operation words from the cursor (r11)
// and calls each operation's routine from the task kind's table with r4 = its first operand,
// r5 = the work record, r6 = the task; the result's high byte says where the cursor goes and
// whether the run goes on. Drawing routines and operation routines are called by address.
#include "gen/tavun_part_05/element_scripts.h"

#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/sprite_frame.h"
#include "gen/tavun_part_05/sprite_quads.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

namespace {

constexpr u32 kFatalStop = 0x8c0950ee;
constexpr u32 kDrawFrame = 0x8c064788;
constexpr u32 kDrawQuad = 0x8c062010;
constexpr u32 kDrawAnchored = 0x8c062b0c;

// Result control codes (bits 8-15 of an operation's r0).
constexpr u32 kRepeat = 0x0100;
constexpr u32 kFinish = 0x0200;
constexpr u32 kEndFrame = 0x0400;
constexpr u32 kRestart = 0x0800;
constexpr u32 kHold = 0x1000;

// Moves the cursor r11 (just behind the operation word) by the result in r0; `state` is the
// ElementScriptState. Answers the control code; the run goes on unless it is one of the five.
u32 apply_result(Fn& f, u32 state) {
    u32* r = f.r;
    const u32 code = r[0] & 0xff00;
    const u32 operands = r[0] & 0xff;
    if (code == kRepeat || code == kHold) {
        r[11] -= 2;
    } else if (code == kRestart) {
        r[11] = f.ld32(state + kSeqStart);
    } else {
        r[11] += 2 * operands;
        if (code == kFinish) f.st16(state + kSeqFlags, (f.ld16(state + kSeqFlags) | kFlagEnded));
    }
    return code;
}

bool ends_frame(u32 code) {
    return code == kRepeat || code == kEndFrame || code == kHold || code == kRestart || code == kFinish;
}

u32 u16_at(Fn& f, u32 a) { return f.ld16(a) & 0xffff; }

void push_saved(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.r[12]);
    f.push(f.r[11]);
    f.push(f.c.pr);
}

void pop_saved(Fn& f) {
    f.c.pr = f.pop();
    f.r[11] = f.pop();
    f.r[12] = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

// Keeps r4-r6 in a 12-byte frame and returns 0.
void no_operation(Fn& f) {
    u32* r = f.r;
    f.enter();
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    r[0] = 0;
    r[15] += 12;
}

}  // namespace

TAVUN_FUNCTION(fn_8c064e28) {
    Fn f(ctx, mem, resume_pc, 0x8c064e28);
    switch (f.at()) {
    case 0x8c064e28: goto entry;
    default: return f.miss();
    }
entry:
    no_operation(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c064e3e) {
    Fn f(ctx, mem, resume_pc, 0x8c064e3e);
    switch (f.at()) {
    case 0x8c064e3e: goto entry;
    default: return f.miss();
    }
entry:
    no_operation(f);
    return f.rts();
}

// r14 = the script index across the record look-up; an odd script offset rounds down.
TAVUN_FUNCTION(fn_8c064e54) {
    Fn f(ctx, mem, resume_pc, 0x8c064e54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064e54: goto entry;
    case 0x8c064e6c: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5] & 0xffff;
    r[4] &= 0xffff;
    r[5] = r[6] & 0xffff;
    f.call(0x8c060b10, fn_8c060b10, 0x8c064e6c);
found:
    r[1] = f.ld32(r[0] + kData);
    r[2] = u16_at(f, r[1] + 10 + 2 * r[14]);
    r[0] = r[1] + 2 * (r[2] >> 1);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the ElementScriptState, r13 = the task, r12 = the element's ElementSlot, r11 = the
// cursor.
TAVUN_FUNCTION(fn_8c064ebc) {
    Fn f(ctx, mem, resume_pc, 0x8c064ebc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064ebc: goto entry;
    case 0x8c064ed8: goto have_slot;
    case 0x8c064ef4: goto done;  // after a delete
    case 0x8c064f20: goto run;
    case 0x8c064f48: goto stopped_by_fatal;
    case 0x8c064f64: goto operation_done;
    case 0x8c064fa4: goto stopped_by_fatal;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[13] = r[4];
    r[14] = f.ld32(r[4] + task::kData);
    r[4] = u16_at(f, r[14] + kSeqElement);
    r[5] = f.ld16(r[14] + kSeqGroup);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c064ed8);
have_slot:
    r[12] = r[0];
    f.st16(r[12] + kSlotSignal, kNoSignal);
    r[1] = u16_at(f, r[14] + kSeqFlags);
    if (r[1] & kFlagStop) {
        r[4] = r[13];
        f.call(0x8c079a54, fn_8c079a54, 0x8c064ef4);
        goto done;
    }
    if (r[1] & kFlagEnded) {
        f.st8(r[12] + kSlotDone, 0xfe);
        f.st32(r[12] + kSlotTask, 0);
        r[4] = r[13];
        f.call(0x8c079a54, fn_8c079a54, 0x8c064ef4);
        goto done;
    }
    if (u16_at(f, r[14] + kSeqOriginMode) == kStoppingClass && (f.ld16(kStageFlags) & kStageStopped))
        goto done;
    f.st16(r[12] + kSlotFrameCount, u16_at(f, r[12] + kSlotFrameCount) + 1);
    r[11] = f.ld32(r[14] + kSeqCursor);
run:
    r[2] = u16_at(f, r[11]);
    r[11] += 2;
    if (r[2] == kScriptEnd) goto ran;
    if ((r[2] & 0xf000) != 0xa000 && (r[2] & 0xf000) != 0xc000) {
        f.call(kFatalStop, fn_8c0950ee, 0x8c064f48);
        goto stopped_by_fatal;
    }
    r[0] = f.ld32(kElementOpTable + 4 * (r[2] & 0x0fff));
    r[4] = r[11];
    r[5] = r[14];
    r[6] = r[13];
    f.call_reg(r[0], 0x8c064f64);
operation_done: {
    const u32 code = apply_result(f, r[14]);
    if (code == kHold) f.st8(r[12] + kSlotDone, 1);
    if (code == kRestart) f.st8(r[12] + kSlotDone, f.ld8(r[12] + kSlotDone) + 1);
    if (!ends_frame(code)) {
        f.loop_head(0x8c064f20);
        goto run;
    }
}
ran:
    // Every frame's run must stop in front of an operation word; number 19 loops to the start.
    r[2] = u16_at(f, r[11]);
    if ((r[2] & 0xf000) != 0xa000 && (r[2] & 0xf000) != 0xc000) {
        f.call(kFatalStop, fn_8c0950ee, 0x8c064fa4);
        goto stopped_by_fatal;
    }
    if ((r[2] & 0xff) == 0x13) {
        r[11] = f.ld32(r[14] + kSeqStart);
        f.st8(r[12] + kSlotDone, f.ld8(r[12] + kSlotDone) + 1);
    }
    f.st32(r[14] + kSeqCursor, r[11]);
done:
stopped_by_fatal:
    pop_saved(f);
    return f.rts();
}

// r14 = the SpriteElementData, r12 = its ElementScriptState, r13 = the task, r11 = the cursor.
TAVUN_FUNCTION(fn_8c0650f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0650f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0650f0: goto entry;
    case 0x8c065118: goto done;  // after a delete
    case 0x8c065130: goto released;
    case 0x8c065180: goto started;
    case 0x8c0651a0: goto run;
    case 0x8c0651c4: goto done;  // the fatal stop never returns
    case 0x8c0651e0: goto operation_done;
    case 0x8c065240: goto done;  // after a drawing routine
    case 0x8c065290: goto have_placed;
    case 0x8c0652c0: goto have_own;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[13] = r[4];
    r[14] = f.ld32(r[4] + task::kData);
    r[12] = r[14] + kSubtaskState;
    r[1] = u16_at(f, r[12] + kSeqFlags);
    if (r[1] & kFlagStop) {
        r[4] = r[13];
        f.call(0x8c079a54, fn_8c079a54, 0x8c065118);
        goto done;
    }
    if (r[1] & kFlagEnded) {
        r[4] = element_param(u16_at(f, r[12] + kSeqDepthIndex));
        f.call(0x8c060fc8, fn_8c060fc8, 0x8c065130);
        goto released;
    }
    if (u16_at(f, r[12] + kSeqOriginMode) == kStoppingClass && (f.ld16(kStageFlags) & kStageStopped)) {
        f.st16(r[12] + kSeqFlags, r[1] & ~kFlagRan);
        goto shown;
    }
    r[2] = element_param(u16_at(f, r[12] + kSeqDepthIndex)) + kParamFrameCount;
    f.st16(r[2], u16_at(f, r[2]) + 1);
    f.st16(r[12] + kSeqFlags, r[1] | kFlagRan);
    if (!(r[1] & kFlagFirstFrame)) goto resume_script;
    r[4] = u16_at(f, r[12] + kSeqElement);
    r[5] = u16_at(f, r[12] + kSeqSequence);
    r[6] = u16_at(f, r[12] + kSeqGroup);
    f.call(0x8c064e54, fn_8c064e54, 0x8c065180);
started:
    f.st32(r[12] + kSeqStart, r[0]);
    f.st32(r[12] + kSeqCursor, r[0]);
    f.st16(r[12] + kSeqFlags, u16_at(f, r[12] + kSeqFlags) & ~kFlagFirstFrame);
    f.st16(r[12] + kSeqWaitCount, 0);
resume_script:
    r[11] = f.ld32(r[12] + kSeqCursor);
run:
    r[2] = u16_at(f, r[11]);
    r[11] += 2;
    if (r[2] == kScriptEnd) goto ran;
    if ((r[2] & 0xf000) != 0xa000) {
        f.call(kFatalStop, fn_8c0950ee, 0x8c0651c4);
        goto done;
    }
    r[0] = f.ld32(kSpriteOpTable + 4 * (r[2] & 0x0fff));
    r[4] = r[11];
    r[5] = r[14];
    r[6] = r[13];
    f.call_reg(r[0], 0x8c0651e0);
operation_done:
    if (!ends_frame(apply_result(f, r[12]))) {
        f.loop_head(0x8c0651a0);
        goto run;
    }
ran:
    f.st32(r[12] + kSeqCursor, r[11]);
    if (u16_at(f, r[12] + kSeqGroup) == 1 && (f.ld16(kStageFlags) & kStageFrozen)) goto done;
shown:
    if (!(f.ld8(element_param(u16_at(f, r[12] + kSeqDepthIndex)) + kParamAttached) & 1)) goto done;
    r[1] = u16_at(f, r[12] + kSeqFlags);
    r[4] = r[14];
    if (r[1] & kFlagDrawFrame) {
        f.call(kDrawFrame, fn_8c064788, 0x8c065240);
        goto done;
    }
    if (r[1] & kFlagDrawQuad) {
        f.call(kDrawQuad, fn_8c062010, 0x8c065240);
        goto done;
    }
    if (r[1] & kFlagDrawAnchored) {
        f.call(kDrawAnchored, fn_8c062b0c, 0x8c065240);
        goto done;
    }
    if (!(r[1] & kFlagPlace)) goto done;
    // Centre the placed element on the sprite's position, relative to the sprite's element.
    r[4] = u16_at(f, r[12] + kSeqPlaceElement);
    r[5] = u16_at(f, r[12] + kSeqGroup);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c065290);
have_placed:
    f.st16(r[14] + kSpriteScreenX, f.ld16(r[14] + kSpritePosX) - (u16_at(f, r[0] + kSlotWord0c) >> 1));
    f.st16(r[14] + kSpriteScreenY, f.ld16(r[14] + kSpritePosY) - (u16_at(f, r[0] + kSlotWord0e) >> 1));
    r[4] = u16_at(f, r[12] + kSeqElement);
    r[5] = u16_at(f, r[12] + kSeqGroup);
    f.call(0x8c060ad8, fn_8c060ad8, 0x8c0652c0);
have_own:
    f.st16(r[14] + kSpriteScreenX, f.ld16(r[14] + kSpriteScreenX) + u16_at(f, r[0] + kSlotPosX));
    f.st16(r[14] + kSpriteScreenY, f.ld16(r[14] + kSpriteScreenY) + u16_at(f, r[0] + kSlotPosY));
    r[4] = u16_at(f, r[12] + kSeqPlaceElement);
    r[5] = f.ld16(r[14] + kSpriteScreenX);
    r[6] = f.ld16(r[14] + kSpriteScreenY);
    r[7] = u16_at(f, r[12] + kSeqGroup);
    f.call(0x8c0614e8, fn_8c0614e8, 0x8c065240);
done:
    pop_saved(f);
    return f.rts();
released:
    r[4] = r[13];
    f.call(0x8c079a54, fn_8c079a54, 0x8c065118);
    goto done;
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c064e28, fn_8c064e28, 0x8c064e3e), TAVUN_ROW(0x8c064e3e, fn_8c064e3e, 0x8c064e54),
    TAVUN_ROW(0x8c064e54, fn_8c064e54, 0x8c064ebc), TAVUN_ROW(0x8c064ebc, fn_8c064ebc, 0x8c0650f0),
    TAVUN_ROW(0x8c0650f0, fn_8c0650f0, 0x8c0654b6),
};

}  // namespace orvex::gen
