// Command handlers of the scene command lists, first group. Each takes r4 = the entry and
// r5 = the CommandListRecord and returns the next entry in r0; operands are s16 halfwords
// behind the code, a byte operand is the halfword's low byte.
#include "gen/tavun_part_12/panel_commands.h"

#include "gen/fpu.h"
#include "gen/records/command_list.h"
#include "gen/records/task.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/scene_script.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cl = command_list;

// Top re-pick of the kind-0 set-up and the close command, from the state in r6 (the new top)
// and r7 (the slot searched): the lowest open slot below the decremented top wins, else the
// decremented top stays. Its loop head is the row's kLoop.
template <u32 kLoop>
void repick_top(Fn& f) {
    u32* r = f.r;
search:
    if (r[7] >= r[6]) return;
    if ((f.ld8(cl::kSlotStates + 2 * r[7]) & 0xff) == 1) {
        f.st8(cl::kTopSlot, r[7]);
        return;
    }
    r[7] += 1;
    f.loop_head(kLoop);
    goto search;
}

// The slot of record r5 leaves the top: r6 the decremented top, stored, r7 from slot 0.
void start_repick(Fn& f) {
    f.r[6] = (f.ld8(cl::kTopSlot) - 1) & 0xff;
    f.st8(cl::kTopSlot, f.r[6]);
    f.r[7] = 0;
}

// The s16 operand at entry + off, converted to f32 bits.
u32 operand_float(Fn& f, u32 entry, u32 off) { return fpu::bits(float(s32(f.ld16(entry + off)))); }

}  // namespace

TAVUN_FUNCTION(fn_8c0d672c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d672c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d672c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[5] + cl::kSlot, f.ld8(r[4] + 2));
    r[0] = r[4] + 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d6756) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6756);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6756: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + cl::kWord20, f.ld16(r[4] + 2));
    r[0] = r[4] + 4;
    return f.rts();
}

// Kind-0 panel set-up: the operands into the panel fields, then kind 0 shown, the slot's open
// byte cleared and, when the slot was the top, the top re-picked (r6 the new top, r7 the slot
// searched): the lowest open slot below the decremented top, else the decremented top.
TAVUN_FUNCTION(fn_8c0d6780) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6780);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6780: goto entry;
    case 0x8c0d6900: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kGraphic, f.ld16(r[4] + 2) << cl::kGraphicShift);
    f.st16(r[5] + cl::kBoxY, f.ld16(r[4] + 4));
    f.st16(r[5] + cl::kBox36, f.ld16(r[4] + 6));
    f.st16(r[5] + cl::kBoxX, f.ld16(r[4] + 8));
    f.st16(r[5] + cl::kBox3a, f.ld16(r[4] + 10));
    f.st32(r[5] + cl::kPosX, operand_float(f, r[4], 16));
    f.st32(r[5] + cl::kPosY, operand_float(f, r[4], 18));
    f.st16(r[5] + cl::kScaleX, f.ld16(r[4] + 20));
    f.st16(r[5] + cl::kScaleY, f.ld16(r[4] + 22));
    f.st8(r[5] + cl::kShade, f.ld8(r[4] + 24));
    f.st32(r[5] + cl::kValueB0, f.ld16(r[4] + 26));
    f.st16(r[5] + cl::kWidth, f.ld16(r[4] + 28));
    f.st16(r[5] + cl::kHeight, f.ld16(r[4] + 30));
    f.st16(r[5] + cl::kWord3c, f.ld16(r[4] + 32));
    f.st16(r[5] + cl::kWord3e, f.ld16(r[4] + 34));
    f.st8(r[5] + cl::kKind, 0);
    f.st8(r[5] + cl::kFlag44, 0);
    f.st8(r[5] + cl::kFlag45, 0);
    r[1] = f.ld8(r[5] + cl::kSlot) & 0xff;
    f.st8(cl::kSlotStates + 2 * r[1], 0);
    f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) & ~cl::kHidden);
    if ((f.ld8(cl::kTopSlot) & 0xff) != r[1]) goto running;
    start_repick(f);
search:
    repick_top<0x8c0d6900>(f);
running:
    f.st8(cl::kRunning, 1);
    r[0] = r[4] + 36;
    return f.rts();
}

// Move by dx (+2) and dy (+4): the integer box and the float position together.
TAVUN_FUNCTION(fn_8c0d693c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d693c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d693c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + 2);
    f.st16(r[5] + cl::kBoxX, f.ld16(r[5] + cl::kBoxX) + r[1]);
    f.st32(r[5] + cl::kPosX,
           fpu::bits(fpu::from_bits(f.ld32(r[5] + cl::kPosX)) + float(s32(r[1]))));
    r[1] = f.ld16(r[4] + 4);
    f.st16(r[5] + cl::kBoxY, f.ld16(r[5] + cl::kBoxY) + r[1]);
    f.st32(r[5] + cl::kPosY,
           fpu::bits(fpu::from_bits(f.ld32(r[5] + cl::kPosY)) + float(s32(r[1]))));
    r[0] = r[4] + 6;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d69a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0d69a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d69a2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + cl::kScaleX, f.ld16(r[4] + 2));
    f.st16(r[5] + cl::kScaleY, f.ld16(r[4] + 4));
    f.st16(r[5] + cl::kWord3c, f.ld16(r[4] + 6));
    f.st16(r[5] + cl::kWord3e, f.ld16(r[4] + 8));
    r[0] = r[4] + 10;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d69fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d69fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d69fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[5] + cl::kShade, f.ld8(r[4] + 2));
    r[1] = f.ld8(r[5] + cl::kSlot) & 0xff;
    f.st8(cl::kSlotStates + 2 * r[1] + 1, f.ld8(r[5] + cl::kShade));
    r[0] = r[4] + 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0d6a42) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6a42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6a42: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kValueB0, f.ld16(r[4] + 2));
    r[0] = r[4] + 4;
    return f.rts();
}

// Start list L (+2) in a child task of TaskList L: r14 the entry, r13 the running record, r12
// the new task. When no task can be created nothing is written (the list goes on).
TAVUN_FUNCTION(fn_8c0d6a6e) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6a6e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6a6e: goto entry;
    case 0x8c0d6a94: goto created;
    case 0x8c0d6aa8: goto zeroed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[14] = r[4];
    r[13] = r[5];
    r[15] -= 4;
    f.st32(r[15], 0);  // parent
    r[4] = 0x8c081954;
    r[5] = cl::kChildName;
    r[6] = f.ld16(r[14] + 2);
    r[7] = cl::kRecordSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0d6a94);
created:
    r[15] += 4;
    r[12] = r[0];
    if (r[12] == 0) goto done;
    r[4] = f.ld32(r[12] + task::kData);
    r[5] = 0;
    r[6] = cl::kRecordSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d6aa8);
zeroed:
    r[2] = f.ld16(r[14] + 2);
    f.st32(cl::kTasks + 4 * r[2], r[12]);
    r[1] = f.ld32(r[12] + task::kData);
    f.st32(r[1] + cl::kTask, r[12]);
    f.st32(r[1] + cl::kCreatorTask, f.ld32(r[13] + cl::kTask));
    r[3] = f.ld32(r[13] + cl::kOffsetTable);
    f.st32(r[1] + cl::kListBase, r[3]);
    r[0] = r[3] + (f.ld16(cl::kListAreaOffset) & 0xffff) + 2 * f.ld32(r[3] + 4 * r[2]) + cl::kListHeader;
    f.st32(r[1] + cl::kCursor, r[0]);
    f.st32(r[1] + cl::kListStart, f.ld32(r[1] + cl::kCursor));
done:
    r[0] = r[14] + 4;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Start the scene drawing task when a scene script block is loaded.
TAVUN_FUNCTION(fn_8c0d6b40) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6b40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6b40: goto entry;
    case 0x8c0d6b58: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    if (f.ld32(scene_script::kScriptBlock) == 0) goto done;
    f.call(0x8c0817d0, fn_8c0817d0, 0x8c0d6b58);
done:
    r[0] = r[14] + 2;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Sound cue type 4: the dispatcher's result is kept in sound_entry (r14 entry, r13 record).
TAVUN_FUNCTION(fn_8c0d6b78) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6b78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6b78: goto entry;
    case 0x8c0d6b9c: goto posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = cl::kEventType4 | (f.ld8(r[14] + 2) & 0xff);
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0d6b9c);
posted:
    f.st8(r[13] + cl::kSoundEntry, r[0]);
    r[0] = r[14] + 4;
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Sound cue type 7, unless the scene is being skipped: the result is kept per operand value.
TAVUN_FUNCTION(fn_8c0d6bc8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6bc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6bc8: goto entry;
    case 0x8c0d6bf4: goto posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    if ((f.ld8(cl::kSkipByte) & 0xff) != 0) goto done;
    r[4] = cl::kEventType7 | (f.ld8(r[14] + 2) & 0xff);
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0d6bf4);
posted:
    f.st8(cl::kSoundEntries + f.ld16(r[14] + 2), r[0]);
done:
    r[0] = r[14] + 4;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Sound cue type 1; the result is not kept.
TAVUN_FUNCTION(fn_8c0d6c28) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6c28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6c28: goto entry;
    case 0x8c0d6c48: goto posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[4] = cl::kEventType1 | (f.ld8(r[14] + 2) & 0xff);
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0d6c48);
posted:
    r[0] = r[14] + 4;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Stop here: the list parks on this entry.
TAVUN_FUNCTION(fn_8c0d6c68) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6c68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6c68: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kCursor, r[4]);
    f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) | cl::kStop);
    r[0] = r[4];
    return f.rts();
}

// Returns its own entry without stopping (an end code reached only behind a stopping command).
TAVUN_FUNCTION(fn_8c0d6c8e) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6c8e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6c8e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4];
    return f.rts();
}

// Close: hidden from the next frame, the slot's open byte cleared and, when the slot was the
// top, the top re-picked as in the kind-0 set-up (r6 the new top, r7 the slot searched).
TAVUN_FUNCTION(fn_8c0d6ca4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6ca4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6ca4: goto entry;
    case 0x8c0d6d00: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kFlags, f.ld32(r[5] + cl::kFlags) | cl::kHideNext);
    r[1] = f.ld8(r[5] + cl::kSlot) & 0xff;
    f.st8(cl::kSlotStates + 2 * r[1], 0);
    if ((f.ld8(cl::kTopSlot) & 0xff) != r[1]) goto done;
    start_repick(f);
search:
    repick_top<0x8c0d6d00>(f);
done:
    r[0] = r[4] + 2;
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d672c, fn_8c0d672c, 0x8c0d6756),
    TAVUN_ROW(0x8c0d6756, fn_8c0d6756, 0x8c0d6780),
    TAVUN_ROW(0x8c0d6780, fn_8c0d6780, 0x8c0d693c),
    TAVUN_ROW(0x8c0d693c, fn_8c0d693c, 0x8c0d69a2),
    TAVUN_ROW(0x8c0d69a2, fn_8c0d69a2, 0x8c0d69fc),
    TAVUN_ROW(0x8c0d69fc, fn_8c0d69fc, 0x8c0d6a42),
    TAVUN_ROW(0x8c0d6a42, fn_8c0d6a42, 0x8c0d6a6e),
    TAVUN_ROW(0x8c0d6a6e, fn_8c0d6a6e, 0x8c0d6b40),
    TAVUN_ROW(0x8c0d6b40, fn_8c0d6b40, 0x8c0d6b78),
    TAVUN_ROW(0x8c0d6b78, fn_8c0d6b78, 0x8c0d6bc8),
    TAVUN_ROW(0x8c0d6bc8, fn_8c0d6bc8, 0x8c0d6c28),
    TAVUN_ROW(0x8c0d6c28, fn_8c0d6c28, 0x8c0d6c68),
    TAVUN_ROW(0x8c0d6c68, fn_8c0d6c68, 0x8c0d6c8e),
    TAVUN_ROW(0x8c0d6c8e, fn_8c0d6c8e, 0x8c0d6ca4),
    TAVUN_ROW(0x8c0d6ca4, fn_8c0d6ca4, 0x8c0d6d30),
};

}  // namespace orvex::gen
