// The scene script root task. Each handler is one state: it does one frame's work and installs
// the next state on its own record with set handler, so the next state runs from the next frame
// on. The handlers keep their record in r8 (pr and r8 saved).
#include "gen/tavun_part_07/scene_script.h"

#include "gen/records/game_state.h"
#include "gen/records/scene_script.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_11/load_tasks.h"
#include "gen/tavun_part_12/command_lists.h"
#include "gen/tavun_part_12/scene_stream_setup.h"
#include "gen/tavun_part_12/stream_start.h"
#include "gen/tavun_part_12/texture_release_step.h"
#include "gen/tavun_part_12/texture_setup_task.h"
#include "gen/tavun_part_13/stream_reader.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_script;

namespace {
constexpr u32 kFilterSetter = 0x8c010516;
constexpr u32 kSequenceNeedsResources = 0x8c0d7b54;
constexpr u32 kStartResourceLoading = 0x8c0c9590;
constexpr u32 kResourceLoadingState = 0x8c0c9be6;
constexpr u32 kPlayerReset = 0x8c0d8de4;
constexpr u32 kPrepareSequence = 0x8c0d7b76;
constexpr u32 kPackedBlockComing = 0x8c0d7d80;
constexpr u32 kReadDone = 0x8c0d8e0c;
constexpr u32 kClearStreamWord = 0x8c0e9028;
constexpr u32 kStartUnpack = 0x8c0d7d9c;
constexpr u32 kUnpackDone = 0x8c0ebeda;
constexpr u32 kStartDrawingTasks = 0x8c0d8e4e;
constexpr u32 kCommandListStart = 0x8c0d94b8;
constexpr u32 kGraphicsStep = 0x8c0d7dd4;
constexpr u32 kInterpreter = 0x8c0d66d0;
constexpr u32 kDeleteSideTask = 0x8c0d6634;
constexpr u32 kKeepSequence = 0x8c0d94fc;
constexpr u32 kInputField = 0x8c07a47e;  // r4 player, r5 field
constexpr u32 kSkipButtons = 0x1f00;

void open_handler(Fn& f) {
    f.enter();
    f.push(f.c.pr);
    f.push(f.r[8]);
    f.r[8] = f.r[4];
}
void close_handler(Fn& f) {
    f.r[8] = f.pop();
    f.c.pr = f.pop();
    f.rts();
}
// The next state of the task in r8, from the call site ret - 4.
void switch_to(Fn& f, u32 next, u32 ret) {
    f.r[4] = next;
    f.r[5] = f.r[8];
    f.call(0x8c079b32, fn_8c079b32, ret);
}
// Finish: resource_byte = 1, slot 0 cleared, the task in r8 deleted (call site ret - 4).
void finish(Fn& f, u32 ret) {
    f.st8(kResourceByte, 1);
    f.st32(kTaskSlots, 0);
    f.r[4] = f.r[8];
    f.call(0x8c079a54, fn_8c079a54, ret);
}
}  // namespace

// Reset: the 80 slots (word fill), resource_byte and the byte behind the slots.
TAVUN_FUNCTION(fn_8c081530) {
    Fn f(ctx, mem, resume_pc, 0x8c081530);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081530: goto entry;
    case 0x8c081540: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kTaskSlots;
    r[5] = 0;
    r[6] = kTaskSlotCount;
    f.call(0x8c022bc8, fn_8c022bc8, 0x8c081540);
filled:
    f.st8(kResourceByte, 0);
    f.st8(kSlotsTrailingByte, 0);
    ctx.pr = f.pop();
    return f.rts();
}

// Attach: list start, cursor and sub-script table from the block's header, when there is one.
TAVUN_FUNCTION(fn_8c081550) {
    Fn f(ctx, mem, resume_pc, 0x8c081550);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081550: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kScriptBlock);
    if (r[1] == 0) return f.rts();
    r[2] = r[1] + f.ld32(r[1] + kHeaderMainList);
    f.st32(r[4] + kWorkListBase, r[2]);
    f.st32(r[4] + kWorkCursor, r[2]);
    r[2] = r[1] + f.ld32(r[1] + kHeaderSubTable);
    f.st32(r[4] + kWorkSubTable, r[2]);
    return f.rts();
}

// Initial: texture filter 0, then the resource question.
TAVUN_FUNCTION(fn_8c081620) {
    Fn f(ctx, mem, resume_pc, 0x8c081620);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081620: goto entry;
    case 0x8c08162c: goto filtered;
    case 0x8c081638: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    r[4] = 0;
    f.call(kFilterSetter, fn_8c010516, 0x8c08162c);
filtered:
    switch_to(f, 0x8c0816d8, 0x8c081638);
out:
    return close_handler(f);
}

// Resources first when the sequence's flag bit 3 is set.
TAVUN_FUNCTION(fn_8c0816d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0816d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0816d8: goto entry;
    case 0x8c0816ec: goto asked;
    case 0x8c0816f8: goto started;
    case 0x8c081704: goto out;
    case 0x8c081714: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    r[1] = f.ld32(r[8] + task::kData);
    r[4] = f.ld8(r[1] + kWorkSequence) & 0xff;
    f.call(kSequenceNeedsResources, fn_8c0d7b54, 0x8c0816ec);
asked:
    if ((r[0] & 0xff) == 0) {
        switch_to(f, 0x8c0815ac, 0x8c081714);
        goto out;
    }
    f.call(kStartResourceLoading, fn_8c0c9590, 0x8c0816f8);
started:
    switch_to(f, 0x8c081738, 0x8c081704);
out:
    return close_handler(f);
}

// Waiting for the resource loading task: on 1 the sequence is prepared next.
TAVUN_FUNCTION(fn_8c081738) {
    Fn f(ctx, mem, resume_pc, 0x8c081738);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081738: goto entry;
    case 0x8c081744: goto asked;
    case 0x8c081754: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    f.call(kResourceLoadingState, fn_8c0c9be6, 0x8c081744);
asked:
    if (r[0] == 1) switch_to(f, 0x8c0815ac, 0x8c081754);
out:
    return close_handler(f);
}

// The same wait that starts the loading task again on 1 (installed by nothing).
TAVUN_FUNCTION(fn_8c081768) {
    Fn f(ctx, mem, resume_pc, 0x8c081768);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081768: goto entry;
    case 0x8c081774: goto asked;
    case 0x8c081780: goto started;
    case 0x8c08178c: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    f.call(kResourceLoadingState, fn_8c0c9be6, 0x8c081774);
asked:
    if (r[0] != 1) goto out;
    f.call(kStartResourceLoading, fn_8c0c9590, 0x8c081780);
started:
    switch_to(f, 0x8c081738, 0x8c08178c);
out:
    return close_handler(f);
}

// Prepare: the script player reset, the sequence prepared; no packed block on its way finishes.
TAVUN_FUNCTION(fn_8c0815ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0815ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0815ac: goto entry;
    case 0x8c0815b8: goto player_reset;
    case 0x8c0815c4: goto prepared;
    case 0x8c0815d0: goto asked;
    case 0x8c0815e0: goto out;
    case 0x8c0815f0: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    f.call(kPlayerReset, fn_8c0d8de4, 0x8c0815b8);
player_reset:
    r[4] = f.ld32(r[8] + task::kData);
    f.call(kPrepareSequence, fn_8c0d7b76, 0x8c0815c4);
prepared:
    f.call(kPackedBlockComing, fn_8c0d7d80, 0x8c0815d0);
asked:
    if ((r[0] & 0xff) != 0) {
        switch_to(f, 0x8c08164c, 0x8c0815e0);
    } else {
        finish(f, 0x8c0815f0);
    }
out:
    return close_handler(f);
}

// Waiting for the read: then the stream word cleared and the unpack started.
TAVUN_FUNCTION(fn_8c08164c) {
    Fn f(ctx, mem, resume_pc, 0x8c08164c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08164c: goto entry;
    case 0x8c081658: goto asked;
    case 0x8c081664: goto cleared;
    case 0x8c08166c: goto unpacking;
    case 0x8c081678: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    f.call(kReadDone, fn_8c0d8e0c, 0x8c081658);
asked:
    if ((r[0] & 0xff) == 0) goto out;
    f.call(kClearStreamWord, fn_8c0e9028, 0x8c081664);
cleared:
    f.call(kStartUnpack, fn_8c0d7d9c, 0x8c08166c);
unpacking:
    switch_to(f, 0x8c081690, 0x8c081678);
out:
    return close_handler(f);
}

// Waiting for the unpack: then the drawing tasks, the block attached, a frame's pause.
TAVUN_FUNCTION(fn_8c081690) {
    Fn f(ctx, mem, resume_pc, 0x8c081690);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081690: goto entry;
    case 0x8c08169c: goto asked;
    case 0x8c0816a8: goto drawing;
    case 0x8c0816b4: goto attached;
    case 0x8c0816c0: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    f.call(kUnpackDone, fn_8c0ebeda, 0x8c08169c);
asked:
    if ((r[0] & 0xff) == 0) goto out;
    f.call(kStartDrawingTasks, fn_8c0d8e4e, 0x8c0816a8);
drawing:
    r[4] = f.ld32(r[8] + task::kData);
    f.call(0x8c081550, fn_8c081550, 0x8c0816b4);
attached:
    switch_to(f, 0x8c0817a4, 0x8c0816c0);
out:
    return close_handler(f);
}

// One frame's pause before the main step.
TAVUN_FUNCTION(fn_8c0817a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0817a4);
    switch (f.at()) {
    case 0x8c0817a4: goto entry;
    case 0x8c0817b8: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    switch_to(f, 0x8c0818b0, 0x8c0817b8);
out:
    return close_handler(f);
}

// Main step: the command list's start taken once, the graphics step, then either finish (the
// ended bit) or this frame's commands; a finished side task is deleted either way. r9 = the
// work area (saved too).
TAVUN_FUNCTION(fn_8c0818b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0818b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0818b0: goto entry;
    case 0x8c0818d0: goto started;
    case 0x8c081900: goto graphics;
    case 0x8c081914: goto side_check;
    case 0x8c081920: goto side_check;
    case 0x8c081940: goto out;
    default: return f.miss();
    }
entry:
    open_handler(f);
    f.push(r[9]);
    r[9] = f.ld32(r[8] + task::kData);
    if ((f.ld8(kScriptStarted) & 0xff) == 0) {
        f.call(kCommandListStart, fn_8c0d94b8, 0x8c0818d0);
    started:
        if (r[0] != 0) {
            f.st16(r[9] + kWorkRunning, 1);
            r[1] = f.ld32(r[9] + kWorkFlags) & ~0x10u;
            f.st32(r[9] + kWorkFlags, r[1]);
            f.st32(r[9] + kWorkCursor, r[0]);
            f.st8(kScriptStarted, 1);
        }
    }
    f.call(kGraphicsStep, fn_8c0d7dd4, 0x8c081900);
graphics:
    if (f.ld32(r[9] + kWorkFlags) & 1) {
        finish(f, 0x8c081914);
    } else {
        r[4] = r[9];
        f.call(kInterpreter, fn_8c0d66d0, 0x8c081920);
    }
side_check:
    if (f.ld32(kSideStatus) & kSideFinished) f.call(kDeleteSideTask, fn_8c0d6634, 0x8c081940);
out:
    r[9] = f.pop();
    return close_handler(f);
}

// Create the root task on list 0 with a zeroed 216-byte work area; slot 0, the work area's task,
// parent and sequence; the sequence handed to the script player. r8 = parent, r9 = sequence,
// r10 = the task.
TAVUN_FUNCTION(fn_8c081a74) {
    Fn f(ctx, mem, resume_pc, 0x8c081a74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081a74: goto entry;
    case 0x8c081aa0: goto created;
    case 0x8c081ab0: goto zeroed;
    case 0x8c081ad0: goto kept;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 10; n >= 8; --n) f.push(r[n]);
    r[8] = r[4];
    r[9] = r[5];
    r[15] -= 4;
    f.st32(r[15], 0);
    r[4] = 0x8c081620;
    r[5] = kRootTaskName;
    r[6] = 0;
    r[7] = kWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c081aa0);
created:
    r[15] += 4;
    r[10] = r[0];
    r[4] = f.ld32(r[10] + task::kData);
    r[5] = 0;
    r[6] = kWorkSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c081ab0);
zeroed:
    f.st32(kTaskSlots, r[10]);
    r[1] = f.ld32(r[10] + task::kData);
    f.st32(r[1] + kWorkTask, r[10]);
    f.st32(r[1] + kWorkParent, r[8]);
    f.st8(r[1] + kWorkSequence, r[9]);
    r[4] = u32(s32(s16(r[9])));
    f.call(kKeepSequence, fn_8c0d94fc, 0x8c081ad0);
kept:
    for (int n = 8; n <= 10; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Skip-input test: field 2 of every joined player's input ORed, bit 13 dropped after each;
// r0 = 1 when a button of 0x1f00 is in. r8 = player, r9 = the sum.
TAVUN_FUNCTION(fn_8c081af4) {
    Fn f(ctx, mem, resume_pc, 0x8c081af4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c081af4: goto entry;
    case 0x8c081b04: goto player;
    case 0x8c081b20: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = 0;
    r[9] = 0;
player:
    if ((f.ld8(game_state::kJoinBits) >> r[8]) & 1) {
        r[4] = r[8];
        r[5] = 2;
        f.call(kInputField, fn_8c07a47e, 0x8c081b20);
    read:
        r[9] = (r[9] | (r[0] & 0xffff)) & ~0x2000u;
    }
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c081b04);
        goto player;
    }
    r[0] = (r[9] & kSkipButtons) != 0 ? 1 : 0;
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c081530, fn_8c081530, 0x8c081550),
    TAVUN_ROW(0x8c081550, fn_8c081550, 0x8c0815ac),
    TAVUN_ROW(0x8c0815ac, fn_8c0815ac, 0x8c081620),
    TAVUN_ROW(0x8c081620, fn_8c081620, 0x8c08164c),
    TAVUN_ROW(0x8c08164c, fn_8c08164c, 0x8c081690),
    TAVUN_ROW(0x8c081690, fn_8c081690, 0x8c0816d8),
    TAVUN_ROW(0x8c0816d8, fn_8c0816d8, 0x8c081738),
    TAVUN_ROW(0x8c081738, fn_8c081738, 0x8c081768),
    TAVUN_ROW(0x8c081768, fn_8c081768, 0x8c0817a4),
    TAVUN_ROW(0x8c0817a4, fn_8c0817a4, 0x8c0817d0),
    TAVUN_ROW(0x8c0818b0, fn_8c0818b0, 0x8c081954),
    TAVUN_ROW(0x8c081a74, fn_8c081a74, 0x8c081af4),
    TAVUN_ROW(0x8c081af4, fn_8c081af4, 0x8c081b6c),
};

}  // namespace orvex::gen
