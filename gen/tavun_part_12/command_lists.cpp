// The command-list interpreter runs a list's commands through command_handler_table until a
// handler sets the stop bit; beside it the restart command, the leave routine of a scene program
// and the small scene services. Handlers take r4 = entry, r5 = record and return the next entry.
#include "gen/tavun_part_12/command_lists.h"

#include "gen/records/command_list.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_12/scene_teardown.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace cl = command_list;
namespace gs = game_state;
}  // namespace

// Interpreter: r14 the record, r13 the entry. A handler that never stops keeps it looping.
TAVUN_FUNCTION(fn_8c0d66d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0d66d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d66d0: goto entry;
    case 0x8c0d66ec: goto next_command;
    case 0x8c0d66f0: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + cl::kCursor);
next_command:
    r[0] = f.ld16(r[13]);
    r[1] = f.ld32(cl::kHandlerTable + 4 * r[0]);
    r[4] = r[13];
    r[5] = r[14];
    f.call_reg(r[1], 0x8c0d66f0);
handled:
    r[13] = r[0];
    if ((f.ld32(r[14] + cl::kFlags) & cl::kStop) == 0) {
        f.loop_head(0x8c0d66ec);
        goto next_command;
    }
    f.st32(r[14] + cl::kFlags, f.ld32(r[14] + cl::kFlags) & ~cl::kStop);
    r[0] = r[13];
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Restart: the list goes on from its first entry in the same frame.
TAVUN_FUNCTION(fn_8c0d64fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d64fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d64fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5] + cl::kCursor, f.ld32(r[5] + cl::kListStart));
    r[0] = f.ld32(r[5] + cl::kCursor);
    return f.rts();
}

// Leave: gate closed, slot 65 forgotten, every task reset, the slot table cleared (r1 counts),
// sounds stopped, and the scene-program loader started.
TAVUN_FUNCTION(fn_8c0d6666) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6666);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6666: goto entry;
    case 0x8c0d667c: goto tasks_reset;
    case 0x8c0d6688: goto clear_slot;
    case 0x8c0d669c: goto sounds_stopped;
    case 0x8c0d66a4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st8(gs::kSceneGate, 0xff);
    f.st32(cl::kTasks + 4 * cl::kDrawingTaskSlot, 0);
    f.call(0x8c079850, fn_8c079850, 0x8c0d667c);
tasks_reset:
    r[1] = 0;
clear_slot:
    f.st32(cl::kTasks + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < cl::kTaskCount) {
        f.loop_head(0x8c0d6688);
        goto clear_slot;
    }
    f.call(0x8c0a0906, fn_8c0a0906, 0x8c0d669c);
sounds_stopped:
    f.call(0x8c0d8b84, fn_8c0d8b84, 0x8c0d66a4);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Deletes the scene drawing task held in slot 65, if any.
TAVUN_FUNCTION(fn_8c0d6634) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6634);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6634: goto entry;
    case 0x8c0d6648: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(cl::kTasks + 4 * cl::kDrawingTaskSlot);
    if (r[4] == 0) goto done;
    f.call(0x8c079a54, fn_8c079a54, 0x8c0d6648);
deleted:
    f.st32(cl::kTasks + 4 * cl::kDrawingTaskSlot, 0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// byte_bd of record r4 (kept in r14) := the low byte of the active player's byte +0x04.
TAVUN_FUNCTION(fn_8c0d6614) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6614);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6614: goto entry;
    case 0x8c0d6624: goto have_byte;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    f.call(0x8c0a398e, fn_8c0a398e, 0x8c0d6624);
have_byte:
    f.st8(r[14] + cl::kByteBd, r[0]);
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Stop a slot's sound (entry: code, s16 slot; r14 the entry): the game-sound entry kept for the
// slot is stopped and forgotten; 0xff holds none.
TAVUN_FUNCTION(fn_8c0d651e) {
    Fn f(ctx, mem, resume_pc, 0x8c0d651e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d651e: goto entry;
    case 0x8c0d6540: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = r[4];
    r[5] = f.ld8(cl::kSoundEntries + f.ld16(r[14] + 2)) & 0xff;
    if (r[5] == cl::kNoSound) goto done;
    r[4] = 0;
    f.call(0x8c0a082e, fn_8c0a082e, 0x8c0d6540);
stopped:
    f.st8(cl::kSoundEntries + f.ld16(r[14] + 2), cl::kNoSound);
done:
    r[0] = r[14] + 4;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Mark scene object n (entry: code, s16 n) with bit 0x04, unless it has bit 0x20 or its record
// holds a first word.
TAVUN_FUNCTION(fn_8c0d6580) {
    Fn f(ctx, mem, resume_pc, 0x8c0d6580);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d6580: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + 2) - 1;
    if ((f.ld8(cl::kObjectFlags + r[1]) & 0x20) == 0 &&
        f.ld32(cl::kObjectRecords + cl::kObjectRecordSize * r[1]) == 0)
        f.st8(cl::kObjectFlags + r[1], f.ld8(cl::kObjectFlags + r[1]) | 0x04);
    r[0] = r[4] + 4;
    return f.rts();
}

// Unmark the record's scene object (entry: code only): bit 0x04 cleared.
TAVUN_FUNCTION(fn_8c0d65dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0d65dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d65dc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (f.ld32(r[5] + cl::kGraphic) >> cl::kGraphicShift) - 1;
    f.st8(cl::kObjectFlags + r[1], f.ld8(cl::kObjectFlags + r[1]) & 0xfb);
    r[0] = r[4] + 2;
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d64fc, fn_8c0d64fc, 0x8c0d651e),
    TAVUN_ROW(0x8c0d651e, fn_8c0d651e, 0x8c0d6580),
    TAVUN_ROW(0x8c0d6580, fn_8c0d6580, 0x8c0d65dc),
    TAVUN_ROW(0x8c0d65dc, fn_8c0d65dc, 0x8c0d6614),
    TAVUN_ROW(0x8c0d6614, fn_8c0d6614, 0x8c0d6634),
    TAVUN_ROW(0x8c0d6634, fn_8c0d6634, 0x8c0d6666),
    TAVUN_ROW(0x8c0d6666, fn_8c0d6666, 0x8c0d66d0),
    TAVUN_ROW(0x8c0d66d0, fn_8c0d66d0, 0x8c0d672c),
};

}  // namespace orvex::gen
