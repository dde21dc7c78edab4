// A stage object's task. The interpreter runs, once per frame, the object's script from its
// resume point: op words 0xAnnn dispatched through object_script_ops until an operation ends the
// run, deletes the object or the end word comes; a pending signal switches scripts first. Beside
// it the script look-up and signal, the resets, and the child creation with its operations.
#include "gen/tavun_part_07/stage_object_task.h"

#include "gen/fpu.h"
#include "gen/records/layer_script_state.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/layer_script.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_object_step.h"
#include "gen/tavun_part_07/stage_registry.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace object_script;
namespace so = stage_object;
namespace ls = layer_script_state;

void clear_switch_words(Fn& f, u32 obj) {
    for (u32 k = 0; k < 4; ++k) f.st16(obj + kSwitchWords250 + 2 * k, 0);  // four, straight through
    for (u32 k = 0; k < 5; ++k) f.st16(obj + kSwitchWords26a + 2 * k, 0);  // five
}

u32 operand(Fn& f, u32 k) { return f.ld16(f.r[4] + 2 * k); }

}  // namespace

// pos, the step, velocity, acceleration, factor, parameter, remainder and mode-0x10 words and the
// mode bytes to 0; depth and +0x2c are left.
TAVUN_FUNCTION(fn_8c08ac88) {
    Fn f(ctx, mem, resume_pc, 0x8c08ac88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08ac88: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + so::kPosX, 0);
    f.st16(r[4] + so::kPosY, 0);
    for (u32 off : {so::kStepX, so::kStepY, so::kVelX, so::kVelY, so::kAccelX, so::kAccelY,
                    so::kVelFactorX, so::kVelFactorY, so::kMotionParamX, so::kMotionParamY,
                    so::kFracX, so::kFracY, so::kMotionWorkX, so::kMotionWorkY})
        f.st32(r[4] + off, 0);
    f.st8(r[4] + so::kMotionModeX, 0);
    f.st8(r[4] + so::kMotionModeY, 0);
    f.st16(r[4] + so::kMotionParam16X, 0);
    f.st16(r[4] + so::kMotionParam16Y, 0);
    return f.rts();
}

// The creation's reset: no pending script, a fresh first pass, and every script word cleared.
TAVUN_FUNCTION(fn_8c08af10) {
    Fn f(ctx, mem, resume_pc, 0x8c08af10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08af10: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + so::kPendingScript, kNoScript);
    f.st8(r[4] + so::kScriptFlags, kFreshFlags);
    f.st32(r[4] + so::kScriptResume, 0);
    f.st32(r[4] + so::kScriptStart, 0);
    for (u32 k = 0; k < kScriptVarCount; ++k) f.st16(r[4] + so::kScriptVars + 2 * k, 0);
    f.st32(r[4] + so::kRunWord, 0);
    clear_switch_words(f, r[4]);
    f.st16(r[4] + so::kFrameCount, 0);
    f.st16(r[4] + so::kSignalFrame, 0);
    f.st32(r[4] + so::kSpawnDx, 0);
    f.st32(r[4] + so::kSpawnDy, 0);
    f.st8(r[4] + so::kAutoStep, 0);
    return f.rts();
}

// The script switch's reset: the frame counter, variables, signal frame and spawn offsets stay.
TAVUN_FUNCTION(fn_8c08b00a) {
    Fn f(ctx, mem, resume_pc, 0x8c08b00a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b00a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + so::kScriptFlags, kFreshFlags);
    f.st16(r[4] + so::kPendingScript, kNoScript);
    f.st32(r[4] + so::kScriptResume, 0);
    f.st32(r[4] + so::kScriptStart, 0);
    f.st32(r[4] + so::kRunWord, 0);
    clear_switch_words(f, r[4]);
    f.st8(r[4] + so::kAutoStep, 0);
    return f.rts();
}

// Index r4 (16 bits) of the object-script block: S + its offset while index <= n, else S + 2.
TAVUN_FUNCTION(fn_8c08b0e6) {
    Fn f(ctx, mem, resume_pc, 0x8c08b0e6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b0e6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(stage::kScriptTable);
    r[2] = f.ld16(r[1]) & 0xffff;
    r[3] = r[1] + 2 + 2 * r[2];
    r[4] &= 0xffff;
    if (s32(r[4]) <= s32(r[2])) r[0] = r[3] + (f.ld16(r[1] + 2 + 2 * r[4]) & 0xffff);
    else r[0] = r[3] + 2;
    return f.rts();
}

// 0xFFFF releases a wait point; any other value is the script to switch to.
TAVUN_FUNCTION(fn_8c08b14a) {
    Fn f(ctx, mem, resume_pc, 0x8c08b14a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b14a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[5] & 0xffff) == kNoScript)
        f.st8(r[4] + so::kScriptFlags, f.ld8(r[4] + so::kScriptFlags) | kWaitReleased);
    else
        f.st16(r[4] + so::kPendingScript, r[5]);
    r[0] = 1;
    return f.rts();
}

// One frame: r14 the object, r13 the run pointer, r12 the TaskRecord. A bad op word enters the
// stop loop, which never returns.
TAVUN_FUNCTION(fn_8c08b190) {
    Fn f(ctx, mem, resume_pc, 0x8c08b190);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b190: goto entry;
    case 0x8c08b1f0: goto switched;
    case 0x8c08b220: goto script_found;
    case 0x8c08b230: goto script_loaded;
    case 0x8c08b290: goto op;
    case 0x8c08b2c0: goto leave;
    case 0x8c08b2e0: goto op_done;
    case 0x8c08b320: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[12] = r[4];
    r[14] = f.ld32(r[12] + task::kData);
    f.st32(r[14] + so::kObjectFlags, f.ld32(r[14] + so::kObjectFlags) & ~kSwitched);
    if ((f.ld16(r[14] + so::kPendingScript) & 0xffff) == kNoScript) goto switched;
    f.st16(r[14] + so::kScriptNumber, f.ld16(r[14] + so::kPendingScript));
    f.st16(r[14] + so::kPendingScript, kNoScript);
    f.st32(r[14] + so::kObjectFlags, f.ld32(r[14] + so::kObjectFlags) | kSwitched);
    r[4] = r[14];
    f.call(0x8c08b00a, fn_8c08b00a, 0x8c08b1f0);
switched:
    f.st16(r[14] + so::kPendingScript, kNoScript);
    if ((f.ld8(r[14] + so::kScriptFlags) & kLoadScript) == 0) goto loaded;
    r[4] = f.ld16(r[14] + so::kScriptNumber);
    f.call(0x8c087b98, fn_8c087b98, 0x8c08b220);
script_found:
    r[4] = r[0] & 0xffff;
    f.call(0x8c08b0e6, fn_8c08b0e6, 0x8c08b230);
script_loaded:
    f.st32(r[14] + so::kScriptResume, r[0]);
    f.st32(r[14] + so::kScriptStart, r[0]);
    f.st8(r[14] + so::kScriptFlags, f.ld8(r[14] + so::kScriptFlags) & ~kLoadScript);
loaded:
    f.st32(r[14] + so::kRunWord, 0);
    r[13] = f.ld32(r[14] + so::kScriptResume);
    r[1] = r[14] + so::kLayer + ls::kLayerFlags;
    if (f.ld16(stage::kFlags) & stage::kFlagRound) f.st16(r[1], f.ld16(r[1]) | kLayerHeld);
    else f.st16(r[1], f.ld16(r[1]) & ~kLayerHeld);
    if (f.ld16(stage::kFlags) & stage::kFlagStageHidden) goto leave;
    f.st16(r[14] + so::kFrameCount, f.ld16(r[14] + so::kFrameCount) + 1);
op:
    r[0] = f.ld16(r[13]) & 0xffff;
    r[13] += 2;
    if (r[0] == kEndWord) goto run_ended;
    if ((r[0] & 0xf000) != kOpMark) {
        f.call(0x8c0950ee, fn_8c0950ee, 0x8c08b2c0);
        goto leave;
    }
    r[4] = r[13];
    r[5] = r[14];
    r[6] = r[12];
    r[0] = f.ld32(kOps + 4 * (r[0] & 0x0fff));
    f.call_reg(r[0], 0x8c08b2e0);
op_done:
    r[13] += 2 * (r[0] & 0x0f);
    if ((r[0] & 0xf0) == kDelete) {
        r[4] = r[12];
        f.call(0x8c079a54, fn_8c079a54, 0x8c08b320);
        goto leave;
    }
    if ((r[0] & 0xf0) == kEndRun) goto run_ended;
    f.loop_head(0x8c08b290);
    goto op;
run_ended:
    f.st8(r[14] + so::kScriptFlags, f.ld8(r[14] + so::kScriptFlags) | kRunEnded);
leave:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// A new object task under the parent TaskRecord (stack word 2), reset and placed at the parent's
// position plus (dx, dy); r8 script number, r9 depth kind, r10 dx, r11 dy, r12 the parent's
// TaskRecord, r13 the new object. r0 = 1, or 0 when no task was created.
TAVUN_FUNCTION(fn_8c08b394) {
    Fn f(ctx, mem, resume_pc, 0x8c08b394);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b394: goto entry;
    case 0x8c08b3e0: goto created;
    case 0x8c08b400: goto motion_reset;
    case 0x8c08b410: goto layer_cleared;
    case 0x8c08b420: goto script_reset;
    case 0x8c08b430: goto part_cleared;
    case 0x8c08b440: goto sprite_set;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int k = 8; k <= 13; ++k) f.push(r[k]);  // r8 to r13, straight through
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[6];
    r[10] = r[7];
    r[11] = f.stack_word(28);
    r[12] = f.stack_word(32);
    r[4] = 0x8c08b190;
    r[5] = kTaskName;
    r[6] = kTaskList;
    r[7] = kRecordSize;
    f.push(r[12]);
    f.call(0x8c079918, fn_8c079918, 0x8c08b3e0);
created:
    r[15] += 4;
    if (r[0] == 0) goto leave;
    r[13] = f.ld32(r[0] + task::kData);
    r[4] = r[13];
    f.call(0x8c08ac88, fn_8c08ac88, 0x8c08b400);
motion_reset:
    r[4] = r[13] + so::kLayer;
    f.call(0x8c089da8, fn_8c089da8, 0x8c08b410);
layer_cleared:
    r[4] = r[13];
    f.call(0x8c08af10, fn_8c08af10, 0x8c08b420);
script_reset:
    r[4] = r[13] + so::kParts;
    f.call(0x8c086a00, fn_8c086a00, 0x8c08b430);
part_cleared:
    r[4] = r[13] + so::kSprite;
    f.call(0x8c086f9c, fn_8c086f9c, 0x8c08b440);
sprite_set:
    r[1] = f.ld32(r[12] + task::kData);  // the parent
    f.st8(r[13] + so::kInherit79, f.ld8(r[1] + so::kInherit79));
    f.st16(r[13] + so::kPosX, f.ld16(r[1] + so::kPosX) + r[10]);
    f.st16(r[13] + so::kPosY, f.ld16(r[1] + so::kPosY) + r[11]);
    f.st32(r[13] + so::kInherit70, f.ld32(r[1] + so::kInherit70));
    f.st32(r[13] + so::kInherit74, f.ld32(r[1] + so::kInherit74));
    f.st32(r[13] + so::kSpawnDx, u32(s32(s16(r[10]))));
    f.st32(r[13] + so::kSpawnDy, u32(s32(s16(r[11]))));
    f.st16(r[13] + so::kObjectId, 0);
    f.st16(r[13] + so::kScriptNumber, r[8]);
    f.st16(r[13] + so::kPendingScript, kNoScript);
    f.st8(r[13] + so::kDirection, f.ld8(r[1] + so::kDirection));
    f.st32(r[13] + so::kScaleX, kOne);
    f.st32(r[13] + so::kScaleY, kOne);
    f.st32(r[13] + so::kScaleAnimX, kOne);
    f.st32(r[13] + so::kScaleAnimY, kOne);
    r[2] = r[9] & 0xffff;
    if (r[2] <= 3) {
        const float step = fpu::from_bits(f.ld32((r[2] & 1) ? kDepthStep1 : kDepthStep0));
        f.st32(r[13] + so::kDepth, fpu::bits(fpu::from_bits(f.ld32(r[1] + so::kDepth)) + step));
    }
    r[0] = 1;
leave:
    ctx.pr = f.pop();
    for (int k = 13; k >= 8; --k) r[k] = f.pop();
    return f.rts();
}

// Signal (its operand) to the object itself; one operand word.
TAVUN_FUNCTION(fn_8c08b578) {
    Fn f(ctx, mem, resume_pc, 0x8c08b578);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b578: goto entry;
    case 0x8c08b590: goto signalled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = operand(f, 0);
    r[4] = r[5];
    r[5] = r[1];
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08b590);
signalled:
    r[0] = 0x01;
    ctx.pr = f.pop();
    return f.rts();
}

// On a first pass the layer script of the operand is requested; auto_step set on every pass.
TAVUN_FUNCTION(fn_8c08b59e) {
    Fn f(ctx, mem, resume_pc, 0x8c08b59e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b59e: goto entry;
    case 0x8c08b5d0: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    if ((f.ld8(r[14] + so::kScriptFlags) & kFirstPass) == 0) goto requested;
    r[4] = operand(f, 0);
    r[5] = r[14] + so::kLayer;
    f.call(0x8c089dd4, fn_8c089dd4, 0x8c08b5d0);
requested:
    f.st8(r[14] + so::kAutoStep, 1);
    r[0] = 0x01;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// On a first pass a child of this object: script, (unread), depth kind, dx, dy; five words.
TAVUN_FUNCTION(fn_8c08b5ec) {
    Fn f(ctx, mem, resume_pc, 0x8c08b5ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b5ec: goto entry;
    case 0x8c08b640: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld8(r[5] + so::kScriptFlags) & kFirstPass) == 0) goto done;
    f.push(r[6]);
    f.push(operand(f, 4));
    r[6] = operand(f, 2);
    r[7] = operand(f, 3);
    r[5] = operand(f, 1);
    r[4] = operand(f, 0);
    f.call(0x8c08b394, fn_8c08b394, 0x8c08b640);
created:
    r[15] += 8;
done:
    r[0] = 0x05;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08ac88, fn_8c08ac88, 0x8c08ad16),
    TAVUN_ROW(0x8c08af10, fn_8c08af10, 0x8c08b00a),
    TAVUN_ROW(0x8c08b00a, fn_8c08b00a, 0x8c08b0e6),
    TAVUN_ROW(0x8c08b0e6, fn_8c08b0e6, 0x8c08b14a),
    TAVUN_ROW(0x8c08b14a, fn_8c08b14a, 0x8c08b190),
    TAVUN_ROW(0x8c08b190, fn_8c08b190, 0x8c08b394),
    TAVUN_ROW(0x8c08b394, fn_8c08b394, 0x8c08b578),
    TAVUN_ROW(0x8c08b578, fn_8c08b578, 0x8c08b59e),
    TAVUN_ROW(0x8c08b59e, fn_8c08b59e, 0x8c08b5ec),
    TAVUN_ROW(0x8c08b5ec, fn_8c08b5ec, 0x8c08b676),
};

}  // namespace orvex::gen
