// Sprite-script operations: r4 = the first operand, r5 = the sprite's work (SpriteElementData),
// r6 = its task; r0 = control code << 8 | operand words to step over. The scene program's
// selection value and the draw helpers' depth store are called by address.
#include "gen/tavun_part_05/sprite_ops.h"

#include "gen/fpu.h"
#include "gen/records/elements.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_ops.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_11/load_tasks.h"
#include "gen/tavun_part_12/matchup_pick.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace elements;

namespace {

constexpr u32 kState = kSubtaskState;
constexpr u32 kFlags = kSubtaskState + kSeqFlags;
constexpr u32 kWaitCount = kSubtaskState + kSeqWaitCount;

// The draw helpers' task that the scene-task operation starts.
constexpr u32 kSceneTaskRoutine = 0x8c0c75a0;
constexpr u32 kSceneTaskName = 0x8c1104c0;  // string of the program image
constexpr u32 kSceneTaskList = 59;
constexpr u32 kSceneTaskWorkSize = 0x63c;
constexpr u32 kSceneTaskWord0 = 0x00;      // u16
constexpr u32 kSceneTaskWord1 = 0x02;      // u16
constexpr u32 kSceneTaskSelection = 0x26;  // u16
constexpr u32 kSelectionValue = 0x8c0d3524;
constexpr u32 kSetHelperDepth = 0x8c0c9f94;
// Scene-program globals passed on to the selection value unchanged.
constexpr u32 kSceneProgramWord = 0x8c368998;  // u32
constexpr u32 kSceneProgramByteB5 = 0x8c3689b5;
constexpr u32 kSceneProgramByteB6 = 0x8c3689b6;
constexpr u32 kSceneProgramByteB9 = 0x8c3689b9;

constexpr u32 kKindsRemovedByTask = 0xfe7f;  // draw kinds 0x80 and 0x100 off

u32 u16_at(Fn& f, u32 a) { return f.ld16(a) & 0xffff; }

// An unsigned operand word as a float at `a` (fr0, fpul scratch).
void store_size(Fn& f, u32 operand_at, u32 a) {
    f.c.fpul = u16_at(f, operand_at);
    fpu::float_(f.c, 0);
    f.fst(0, a);
}

// pos += (operand 0, operand 1), 16-bit sums.
void shift_position(Fn& f) {
    u32* r = f.r;
    f.st16(r[5] + kSpritePosX, f.ld16(r[5] + kSpritePosX) + f.ld16(r[4]));
    f.st16(r[5] + kSpritePosY, f.ld16(r[5] + kSpritePosY) + f.ld16(r[4] + 2));
}

}  // namespace

TAVUN_FUNCTION(fn_8c0656e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0656e4);
    switch (f.at()) {
    case 0x8c0656e4: goto entry;
    default: return f.miss();
    }
entry:
    script_frame_wait(f, f.r[5] + kState);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0659dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0659dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0659dc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + kSpritePosX, f.ld16(r[4]));
    f.st16(r[5] + kSpritePosY, f.ld16(r[4] + 2));
    r[0] = 0x0002;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065a0e) {
    Fn f(ctx, mem, resume_pc, 0x8c065a0e);
    switch (f.at()) {
    case 0x8c065a0e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    shift_position(f);
    f.r[0] = 0x0002;
    return f.rts();
}

// Moves once per run; repeats until the wait count reaches operand 2.
TAVUN_FUNCTION(fn_8c065a48) {
    Fn f(ctx, mem, resume_pc, 0x8c065a48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065a48: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    shift_position(f);
    r[1] = (f.ld16(r[5] + kWaitCount) + 1) & 0xffff;
    f.st16(r[5] + kWaitCount, r[1]);
    if (r[1] < u16_at(f, r[4] + 4)) {
        r[0] = 0x0103;
        return f.rts();
    }
    f.st16(r[5] + kWaitCount, 0);
    r[0] = 0x0403;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065ab0) {
    Fn f(ctx, mem, resume_pc, 0x8c065ab0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065ab0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    store_size(f, r[4], r[5] + kSpriteWidth);
    store_size(f, r[4] + 2, r[5] + kSpriteHeight);
    r[0] = 0x0002;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065af2) {
    Fn f(ctx, mem, resume_pc, 0x8c065af2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065af2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + kSpriteAngle, f.ld16(r[4]));
    r[0] = 0x0001;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065b12) {
    Fn f(ctx, mem, resume_pc, 0x8c065b12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065b12: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + kFlags, (f.ld16(r[5] + kFlags) & 0xfffc) | (f.ld16(r[4]) & 3));
    r[0] = 0x0001;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065b4c) {
    Fn f(ctx, mem, resume_pc, 0x8c065b4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065b4c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[5] + kSpriteAlpha, f.ld16(r[4]));
    r[0] = 0x0001;
    return f.rts();
}

// Selector 0: event 0x0400 | n; selector 1: 0x0600 | n in group 1, else 0x0100 | n.
TAVUN_FUNCTION(fn_8c065d8e) {
    Fn f(ctx, mem, resume_pc, 0x8c065d8e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065d8e: goto entry;
    case 0x8c065e3c: goto posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld16(r[4]);
    r[2] = f.ld16(r[4] + 2) & 0xff;
    r[3] = f.ld16(r[5] + kState + kSeqGroup);
    if (r[1] == 0) {
        r[4] = 0x0400 | r[2];
    } else if (r[1] == 1) {
        r[4] = (r[3] == 1 ? 0x0600 : 0x0100) | r[2];
    } else {
        goto posted;
    }
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c065e3c);
posted:
    r[0] = 0x0002;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065e5a) {
    Fn f(ctx, mem, resume_pc, 0x8c065e5a);
    switch (f.at()) {
    case 0x8c065e5a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065e7a) {
    Fn f(ctx, mem, resume_pc, 0x8c065e7a);
    switch (f.at()) {
    case 0x8c065e7a: goto entry;
    default: return f.miss();
    }
entry:
    script_end_mark(f, f.r[5] + kState, 0x0200);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065ea0) {
    Fn f(ctx, mem, resume_pc, 0x8c065ea0);
    switch (f.at()) {
    case 0x8c065ea0: goto entry;
    default: return f.miss();
    }
entry:
    script_end_mark(f, f.r[5] + kState, 0x1000);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065ec6) {
    Fn f(ctx, mem, resume_pc, 0x8c065ec6);
    switch (f.at()) {
    case 0x8c065ec6: goto entry;
    default: return f.miss();
    }
entry:
    script_end_mark(f, f.r[5] + kState, 0x0800);
    return f.rts();
}

// r14 = the sprite, r13 = the operands, r12 = the new task's work. Without a task (the pool is
// full) the writes through it are skipped; the depth is still handed on.
TAVUN_FUNCTION(fn_8c065eec) {
    Fn f(ctx, mem, resume_pc, 0x8c065eec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065eec: goto entry;
    case 0x8c065f2c: goto created;
    case 0x8c065f6c: goto selected;
    case 0x8c065f8c: goto have_depth;
    case 0x8c065fa0: goto depth_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[4];
    f.st16(r[14] + kFlags, f.ld16(r[14] + kFlags) & kKindsRemovedByTask);
    r[4] = kSceneTaskRoutine;
    r[5] = kSceneTaskName;
    r[6] = kSceneTaskList;
    r[7] = kSceneTaskWorkSize;
    f.push(0);  // no parent
    f.call(0x8c079918, fn_8c079918, 0x8c065f2c);
created:
    r[15] += 4;
    if (r[0] == 0) goto depth;
    r[12] = f.ld32(r[0] + task::kData);
    f.st16(r[12] + kSceneTaskWord0, f.ld16(r[13] + 2));
    f.st16(r[12] + kSceneTaskWord1, f.ld16(r[13] + 4));
    if (f.ld16(r[13]) != 0) goto depth;
    r[4] = f.ld32(kSceneProgramWord);
    r[5] = f.ld8(kSceneProgramByteB6);
    r[6] = f.ld8(kSceneProgramByteB9);
    r[7] = f.ld8(kSceneProgramByteB5);
    f.call(kSelectionValue, fn_8c0d3524, 0x8c065f6c);
selected:
    f.st16(r[12] + kSceneTaskSelection, r[0]);
depth:
    r[4] = u16_at(f, r[14] + kState + kSeqElement);
    r[5] = u16_at(f, r[14] + kState + kSeqDepthIndex);
    f.call(0x8c0611cc, fn_8c0611cc, 0x8c065f8c);
have_depth:
    ctx.fr[4] = ctx.fr[0];
    f.call(kSetHelperDepth, fn_8c0c9f94, 0x8c065fa0);
depth_set:
    r[0] = 0x0003;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c065fe8) {
    Fn f(ctx, mem, resume_pc, 0x8c065fe8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c065fe8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + kSpriteQuadColour, (u16_at(f, r[4]) << 16) | u16_at(f, r[4] + 2));
    r[0] = 0x0002;
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0656e4, fn_8c0656e4, 0x8c065728), TAVUN_ROW(0x8c0659dc, fn_8c0659dc, 0x8c065a0e),
    TAVUN_ROW(0x8c065a0e, fn_8c065a0e, 0x8c065a48), TAVUN_ROW(0x8c065a48, fn_8c065a48, 0x8c065ab0),
    TAVUN_ROW(0x8c065ab0, fn_8c065ab0, 0x8c065af2), TAVUN_ROW(0x8c065af2, fn_8c065af2, 0x8c065b12),
    TAVUN_ROW(0x8c065b12, fn_8c065b12, 0x8c065b4c), TAVUN_ROW(0x8c065b4c, fn_8c065b4c, 0x8c065b6c),
    TAVUN_ROW(0x8c065d8e, fn_8c065d8e, 0x8c065e5a), TAVUN_ROW(0x8c065e5a, fn_8c065e5a, 0x8c065e7a),
    TAVUN_ROW(0x8c065e7a, fn_8c065e7a, 0x8c065ea0), TAVUN_ROW(0x8c065ea0, fn_8c065ea0, 0x8c065ec6),
    TAVUN_ROW(0x8c065ec6, fn_8c065ec6, 0x8c065eec), TAVUN_ROW(0x8c065eec, fn_8c065eec, 0x8c065fe8),
    TAVUN_ROW(0x8c065fe8, fn_8c065fe8, 0x8c066030),
};

}  // namespace orvex::gen
