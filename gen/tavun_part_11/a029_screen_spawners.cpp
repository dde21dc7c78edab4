// Effect spawners anchored to the camera's scroll position; the request's operands are not
// read. Stores carry the function's own address; fn_8c0c4d9c polls at the heads of its two
// loops at the pcs its native twin names.
#include "gen/tavun_part_11/a029_screen_spawners.h"

#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_spawner.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/screen_flash.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kScrollX = 0x8c27caa8;  // i16
constexpr u32 kScrollY = 0x8c27caaa;  // i16
constexpr u32 kScreenX = 320;
constexpr u32 kRowY = 230;
constexpr u32 kSideY = 424;
constexpr u32 kFlash = 0x8c0bf808;
constexpr u32 kTaskDelete = 0x8c0b1788;
constexpr u32 kEffectWord266 = 0x266;  // u16

// Slots every one of these frames shares.
constexpr u32 kY = 0, kX = 2;  // i16
constexpr u32 kEffect = 4;
constexpr u32 kOwnerActor = 8;

// Opens a frame of `size` bytes below r8 and pr with the index byte, r5 and r6 at the given
// slots; the owner actor at +8; X and Y from the scroll position plus (320, y).
void open_screen_frame(Fn& f, u32 size, u32 index, u32 owner_task, u32 cursor, u32 y) {
    u32* r = f.r;
    f.push(r[8]);
    f.push(f.c.pr);
    r[15] -= size;
    f.st8(r[15] + index, r[4]);
    f.st32(r[15] + owner_task, r[5]);
    f.st32(r[15] + cursor, r[6]);
    r[3] = f.ld32(f.ld32(r[15] + owner_task) + actor_context::kTaskData);
    f.st32(r[15] + kOwnerActor, r[3]);
    f.st16(r[15] + kX, f.ld16(kScrollX) + kScreenX);
    f.st16(r[15] + kY, f.ld16(kScrollY) + y);
}

void close_screen_frame(Fn& f, u32 size) {
    f.r[15] += size;
    f.c.pr = f.pop();
    f.r[8] = f.pop();
}

// Pushes 0 (or the owner actor) and 0 and sets the allocation's registers.
void screen_allocation(Fn& f, u32 owner_task, bool with_owner) {
    u32* r = f.r;
    f.push(with_owner ? f.ld32(r[15] + kOwnerActor) : 0);
    f.push(0);
    r[7] = 0;
    r[6] = kEffectCallback;
    r[5] = 0;
    r[4] = f.ld32(r[15] + 8 + owner_task);
}

// One sprite effect's set-up: where its task and index lie, its animation offset, program,
// vertical offset from Y, preset of effect word +0x266, the flash after it, and the return
// addresses of its calls from `returns` on, 0x10 apart.
struct Setup {
    u32 task_slot;
    u32 index_slot;
    u32 animation;
    u32 program;
    u32 dy;
    u32 preset;
    bool flash;
    u32 returns;
};

enum Step : u32 { start, record_found, sprite_ready, animated, counted, flashed };

u32 after(const Setup& s, Step step) { return s.returns + 0x10 * (step - 1); }

void sprite_setup(Fn& f, const Setup& s, Step from) {
    u32* r = f.r;
    switch (from) {
    case start: break;
    case record_found: goto record_found;
    case sprite_ready: goto sprite_ready;
    case animated: goto animated;
    case counted: goto counted;
    case flashed: goto flashed;
    }
    r[2] = f.ld32(f.ld32(r[15] + s.task_slot) + actor_context::kTaskData);
    f.st32(r[15] + kEffect, r[2]);
    f.st16(r[2] + actor::kCharId, kSpriteCharacter);
    r[4] = kSpriteCharacter;
    f.call(0x8c0bca62, fn_8c0bca62, after(s, record_found));
record_found:
    r[6] = r[0];
    r[5] = kSpriteDefinition;
    r[4] = f.ld32(r[15] + kEffect) + kSpriteObject;
    f.call_reg(kSpriteInit, after(s, sprite_ready));
sprite_ready:
    r[4] = (f.ld8(r[15] + s.index_slot) & 0xff) + s.animation;
    r[5] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, after(s, animated));
animated:
    r[2] = f.ld32(r[15] + kEffect);
    r[3] = f.ld32(f.ld32(r[15] + kOwnerActor) + actor::kDescriptor) & kOwnerBits;
    f.st32(r[2] + actor::kDescriptor, r[3]);
    f.st32(r[2] + actor::kDescriptor, f.ld32(r[2] + actor::kDescriptor) | kStandaloneFlag);
    f.st32(r[2] + kEffectProgram, s.program);
    f.st8(r[2] + actor::kFacing, f.ld8(f.ld32(r[15] + kOwnerActor) + actor::kFacing));
    f.st16(r[2] + actor::kX, f.ld16(r[15] + kX));
    f.st16(r[2] + actor::kY, f.ld16(r[15] + kY) + s.dy);
    f.st16(r[2] + actor::kSignalF2, kNoSignal);
    f.st16(r[2] + kEffectState, 0);
    f.st8(r[2] + kCreationKind, kSpriteKind);
    r[8] = r[2] + kCreationOffset;
    r[5] = f.ld8(r[2] + kCreationKind);
    r[4] = f.ld32(r[2] + actor::kDescriptor);
    f.call(0x8c08d170, fn_8c08d170, after(s, counted));
counted:
    f.fst(0, r[8]);
    if (s.flash) {
        r[4] = 0;
        f.call(kFlash, fn_8c0bf808, after(s, flashed));
    }
flashed:
    f.st16(f.ld32(r[15] + kEffect) + kEffectWord266, s.preset);
}

// fn_8c0c4d9c: r8, pr, then 48 bytes.
constexpr u32 kRowFrame = 48;
constexpr u32 kRowTasks = 12;    // u32[4]
constexpr u32 kRowCleanup = 28;  // u32
constexpr u32 kRowI = 32;        // u32
constexpr u32 kRowCursor = 36, kRowOwnerTask = 40, kRowIndex = 47;
constexpr u32 kRowHead = 0x8c0c4ddc;
constexpr u32 kCleanupHead = 0x8c0c4f0a;
constexpr u32 kRowAllocated = 0x8c0c4e00;
constexpr u32 kRowDeleted = 0x8c0c4f20;
constexpr Setup kRowSetup = {0, kRowIndex, 6, 0x8c12cc6e, 0, 60, true, 0x8c0c4e10};
constexpr u32 kRowStep = 84;
constexpr u32 kRowRise = 256;

// fn_8c0c4f9c: r8, pr, then 32 bytes.
constexpr u32 kPairFrame = 32;
constexpr u32 kPairSecond = 12, kPairFirst = 16, kPairCursor = 20, kPairOwnerTask = 24;
constexpr u32 kPairIndex = 31;
constexpr Setup kPairSetups[2] = {
    {kPairFirst, kPairIndex, 8, 0x8c12cc72, 0, 300, false, 0x8c0c5000},
    {kPairSecond, kPairIndex, 8, 0x8c12cc72, 0xfffffe00, 300, false, 0x8c0c5100},
};
constexpr u32 kPairAllocated1 = 0x8c0c4fe0;
constexpr u32 kPairAllocated2 = 0x8c0c5080;
constexpr u32 kPairDeleted = 0x8c0c5090;

// fn_8c0c59e0: r8, pr, then 28 bytes.
constexpr u32 kSideFrame = 28;
constexpr u32 kSideTaskSlot = 12, kSideCursor = 16, kSideOwnerTask = 20, kSideIndex = 27;
constexpr u32 kSideAllocated = 0x8c0c5a30;
constexpr u32 kSideAnimated = 0x8c0c5a40;
constexpr u32 kSideCounted = 0x8c0c5ae0;
constexpr u32 kSideOffsetFacing = 310;  // view x of the effect when the owner faces +x
constexpr u32 kSideOffsetOther = 330;

}  // namespace

// Four effects; a failed allocation deletes the ones made so far, newest first, and gives 0.
TAVUN_FUNCTION(fn_8c0c4d9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0c4d9c);
    u32* r = f.r;
    Step step = start;
    Setup setup = kRowSetup;
    switch (f.at()) {
    case 0x8c0c4d9c: goto entry;
    case kRowHead: goto body;
    case kRowAllocated: goto allocated;
    case kCleanupHead: goto cleanup_body;
    case kRowDeleted: goto deleted;
    default: {
        const int at = step_at(f.at(), kRowSetup.returns, 5, 0x10);
        if (at < 0) return f.miss();
        step = Step(at + 1);
        goto set_up;
    }
    }
entry:
    f.enter();
    open_screen_frame(f, kRowFrame, kRowIndex, kRowOwnerTask, kRowCursor, kRowY);
    f.st32(r[15] + kRowI, 0);
row:
    if (s32(f.ld32(r[15] + kRowI)) >= 4) goto finished;
    f.loop_head(kRowHead);
body:
    r[8] = r[15] + kRowTasks + 4 * f.ld32(r[15] + kRowI);
    screen_allocation(f, kRowOwnerTask, false);
    f.call(kAllocate, fn_8c0b16d4, kRowAllocated);
allocated:
    r[15] += 8;
    f.st32(r[8], r[0]);
    if (f.ld32(r[8]) == 0) goto cleanup;
set_up:
    setup.task_slot = kRowTasks + 4 * f.ld32(r[15] + kRowI);
    sprite_setup(f, setup, step);
    step = start;
    r[3] = f.ld8(f.ld32(r[15] + kEffect) + actor::kFacing);
    r[1] = f.ld16(r[15] + kX);
    f.st16(r[15] + kX, (r[3] & 2) ? r[1] - kRowStep : r[1] + kRowStep);
    f.st16(r[15] + kY, f.ld16(r[15] + kY) + kRowRise);
    f.st32(r[15] + kRowI, f.ld32(r[15] + kRowI) + 1);
    goto row;
finished:
    r[0] = f.ld32(r[15] + kRowTasks);
    goto done;
cleanup:
    f.st32(r[15] + kRowCleanup, f.ld32(r[15] + kRowI));
cleanup_test:
    if (s32(f.ld32(r[15] + kRowCleanup)) <= 0) {
        r[0] = 0;
        goto done;
    }
    f.loop_head(kCleanupHead);
cleanup_body:
    r[4] = f.ld32(r[15] + kRowTasks + 4 * (f.ld32(r[15] + kRowCleanup) - 1));
    f.call(kTaskDelete, fn_8c0b1788, kRowDeleted);
deleted:
    f.st32(r[15] + kRowCleanup, f.ld32(r[15] + kRowCleanup) - 1);
    goto cleanup_test;
done:
    close_screen_frame(f, kRowFrame);
    return f.rts();
}

// Two effects; when the second allocation fails the first is deleted and the result is 0.
TAVUN_FUNCTION(fn_8c0c4f9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0c4f9c);
    u32* r = f.r;
    Step step = start;
    switch (f.at()) {
    case 0x8c0c4f9c: goto entry;
    case kPairAllocated1: goto first_allocated;
    case kPairAllocated2: goto second_allocated;
    case kPairDeleted: goto failed;
    default: {
        const int first = step_at(f.at(), kPairSetups[0].returns, 4, 0x10);
        const int second = step_at(f.at(), kPairSetups[1].returns, 4, 0x10);
        if (first >= 0) {
            step = Step(first + 1);
            goto first_setup;
        }
        if (second < 0) return f.miss();
        step = Step(second + 1);
        goto second_setup;
    }
    }
entry:
    f.enter();
    open_screen_frame(f, kPairFrame, kPairIndex, kPairOwnerTask, kPairCursor, kRowY);
    screen_allocation(f, kPairOwnerTask, false);
    f.call(kAllocate, fn_8c0b16d4, kPairAllocated1);
first_allocated:
    r[15] += 8;
    f.st32(r[15] + kPairFirst, r[0]);
    if (r[0] == 0) goto done;
first_setup:
    sprite_setup(f, kPairSetups[0], step);
    step = start;
    screen_allocation(f, kPairOwnerTask, false);
    f.call(kAllocate, fn_8c0b16d4, kPairAllocated2);
second_allocated:
    r[15] += 8;
    f.st32(r[15] + kPairSecond, r[0]);
    if (r[0] == 0) {
        r[4] = f.ld32(r[15] + kPairFirst);
        f.call(kTaskDelete, fn_8c0b1788, kPairDeleted);
        goto failed;
    }
second_setup:
    sprite_setup(f, kPairSetups[1], step);
    r[0] = f.ld32(r[15] + kPairFirst);
    goto done;
failed:
    r[0] = 0;
done:
    close_screen_frame(f, kPairFrame);
    return f.rts();
}

// One effect tied to the owner; its task (or 0) becomes the side's current effect.
TAVUN_FUNCTION(fn_8c0c59e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c59e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c59e0: goto entry;
    case kSideAllocated: goto allocated;
    case kSideAnimated: goto animated;
    case kSideCounted: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    open_screen_frame(f, kSideFrame, kSideIndex, kSideOwnerTask, kSideCursor, kSideY);
    screen_allocation(f, kSideOwnerTask, true);
    f.call(kAllocate, fn_8c0b16d4, kSideAllocated);
allocated:
    r[15] += 8;
    f.st32(r[15] + kSideTaskSlot, r[0]);
    if (r[0] == 0) goto record;
    r[2] = f.ld32(r[0] + actor_context::kTaskData);
    f.st32(r[15] + kEffect, r[2]);
    r[4] = 170;
    r[5] = r[2] + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, kSideAnimated);
animated:
    r[2] = f.ld32(r[15] + kEffect);
    r[3] = f.ld32(f.ld32(r[15] + kOwnerActor) + actor::kDescriptor) & kOwnerBits;
    f.st32(r[2] + actor::kDescriptor, r[3]);
    f.st32(r[2] + actor::kDescriptor, f.ld32(r[2] + actor::kDescriptor) | kTiedFlag);
    f.st32(r[2] + kEffectProgram, 0x8c12cc85);
    f.st16(r[2] + actor::kX, f.ld16(r[15] + kX));
    f.st16(r[2] + actor::kY, f.ld16(r[15] + kY));
    r[3] = f.ld8(r[2] + actor::kFacing);
    f.charge((r[3] & 2) ? 22 : 21);
    f.st16(r[2] + kOffsetX, (r[3] & 2) ? kSideOffsetFacing : kSideOffsetOther);
    f.st16(r[2] + kOffsetY, kSideY);
    f.st16(r[2] + actor::kSignalF2, kNoSignal);
    f.st16(r[2] + kEffectState, 0);
    f.st8(r[2] + kCreationKind, kSpriteKind);
    r[8] = r[2] + kCreationOffset;
    r[5] = f.ld8(r[2] + kCreationKind);
    r[4] = f.ld32(r[2] + actor::kDescriptor);
    f.call(0x8c08d170, fn_8c08d170, kSideCounted);
counted:
    f.fst(0, r[8]);
record:
    r[1] = actor_context::descriptor_side(f.ld32(f.ld32(r[15] + kOwnerActor) + actor::kDescriptor));
    f.st32(side_record(r[1]) + kSideTask, f.ld32(r[15] + kSideTaskSlot));
    r[0] = f.ld32(r[15] + kSideTaskSlot);
    close_screen_frame(f, kSideFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c4d9c, fn_8c0c4d9c, 0x8c0c4f9c),
    TAVUN_ROW(0x8c0c4f9c, fn_8c0c4f9c, 0x8c0c5238),
    TAVUN_ROW(0x8c0c59e0, fn_8c0c59e0, 0x8c0c5b42),
};

}  // namespace orvex::gen
