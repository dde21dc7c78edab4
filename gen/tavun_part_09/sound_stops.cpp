// Stopping sounds: the stream stop (which rebuilds a slot's object when the library asks for it),
// the stop of one channel or stream slot, stop-all, and the stop that keeps stream slot 0 and
// the sounds of class 1. A stopped owner's task gets its stop mark (work byte +9) and the owner
// is cleared; sounds without an owner task are not stopped by the stop-alls.
#include "gen/tavun_part_09/sound_stops.h"

#include "gen/records/task.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/stream_slot_storage.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kStreamRebuildWord = 0x8c01e448, kStreamRebuildClear = 0x8c01e44e, kStreamStop = 0x8c01dea0,
              kStreamCreate = 0x8c01d984, kStreamRelease = 0x8c01db56, kStreamClearFlag = 0x8c01e36e;
constexpr u32 kRebuildTries = 3;
constexpr u32 kKeptClass = 1;

// The object that slot s's table entry designates.
u32 designated(Fn& f, u32 s) { return f.ld32(f.ld32(kStreamSlotObjects + 4 * s)); }

// Marks the owner's task as stopped from outside and clears the owner.
void mark_and_clear(Fn& f, u32 owner) {
    f.r[1] = f.ld32(owner + kOwnerTask);
    if (f.r[1] != 0) f.st8(f.ld32(f.r[1] + task::kData) + kWorkStopMark, 1);
    f.st32(owner + kOwnerTask, 0);
    f.st8(owner + kOwnerPrecedence, 0);
}
void clear(Fn& f, u32 owner) {
    f.st32(owner + kOwnerTask, 0);
    f.st8(owner + kOwnerPrecedence, 0);
}
}  // namespace

// Stream stop of the object r4. r14 the object, r13 its slot, r12 the tries, r11 the lender.
TAVUN_FUNCTION(fn_8c0a0648) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0648);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0648: goto entry;
    case 0x8c0a0660: goto asked;
    case 0x8c0a0670: goto out;
    case 0x8c0a0680: goto cleared;
    case 0x8c0a0690: goto find;
    case 0x8c0a06b0: goto released;
    case 0x8c0a06c0: goto zeroed;
    case 0x8c0a06d0: goto create;
    case 0x8c0a06e0: goto created;
    case 0x8c0a0700: goto out;
    case 0x8c0a0710: goto lend;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (r[14] == 0) goto out;
    f.call(kStreamRebuildWord, fn_8c01e448, 0x8c0a0660);
asked:
    if ((r[0] & 0xffff) == 0) {
        r[4] = r[14];
        f.call(kStreamStop, fn_8c01dea0, 0x8c0a0670);
        goto out;
    }
    r[4] = r[14];
    f.call(kStreamRebuildClear, fn_8c01e44e, 0x8c0a0680);
cleared:
    r[13] = 0;
find:
    if (designated(f, r[13]) != r[14]) {
        r[13] += 1;
        if (r[13] >= kStreamSlots) goto out;
        f.loop_head(0x8c0a0690);
        goto find;
    }
    r[4] = r[14];
    f.call(kStreamRelease, fn_8c01db56, 0x8c0a06b0);
released:
    r[4] = stream_slots::buffer(r[13]);
    r[5] = 0;
    r[6] = stream_slots::buffer_bytes(r[13]);
    f.call(0x8c022be0, fn_8c022be0, 0x8c0a06c0);
zeroed:
    r[12] = 0;
create:
    r[4] = stream_slots::kind(r[13]);
    r[5] = stream_slots::buffer(r[13]);
    r[6] = stream_slots::buffer_bytes(r[13]);
    f.call(kStreamCreate, fn_8c01d984, 0x8c0a06e0);
created:
    f.st32(stream_slots::object_word(r[13]), r[0]);
    r[12] += 1;
    if (designated(f, r[13]) == 0) {
        if (r[12] < kRebuildTries) {
            f.loop_head(0x8c0a06d0);
            goto create;
        }
        r[11] = kStreamSlots - 1;
        goto lend;
    }
    r[4] = designated(f, r[13]);
    r[5] = 0;
    f.call(kStreamClearFlag, fn_8c01e36e, 0x8c0a0700);
    goto out;
lend:
    // Slots 5 down to 1: the first that designates an object lends its table entry.
    if (designated(f, r[11]) != 0) {
        f.st32(kStreamSlotObjects + 4 * r[13], f.ld32(kStreamSlotObjects + 4 * r[11]));
        goto out;
    }
    r[11] -= 1;
    if (r[11] != 0) {
        f.loop_head(0x8c0a0710);
        goto lend;
    }
out:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Stops channel r5 (r4 = 0) or stream slot r5 (r4 not 0) and marks and clears its owner. r14
// the index.
TAVUN_FUNCTION(fn_8c0a082e) {
    Fn f(ctx, mem, resume_pc, 0x8c0a082e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a082e: goto entry;
    case 0x8c0a0850: goto stream_stopped;
    case 0x8c0a0870: goto channel_stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5] & 0xff;
    if ((r[4] & 0xff) == 0) {
        r[4] = f.ld32(kGameSoundHandles + 4 * r[14]);
        f.call(0x8c01cfa8, fn_8c01cfa8, 0x8c0a0870);
        goto channel_stopped;
    }
    r[4] = designated(f, r[14]);
    f.call(0x8c0a0648, fn_8c0a0648, 0x8c0a0850);
stream_stopped:
    mark_and_clear(f, f.ld32(kStreamSlotOwners + 4 * r[14]));
    goto out;
channel_stopped:
    mark_and_clear(f, kGameSoundSlots + kOwnerSize * r[14]);
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stops every owned stream slot and channel. r14 the slot or channel.
TAVUN_FUNCTION(fn_8c0a0906) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0906);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0906: goto entry;
    case 0x8c0a0914: goto slot;
    case 0x8c0a0930: goto slot_stopped;
    case 0x8c0a0944: goto channel;
    case 0x8c0a0960: goto channel_stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
slot:
    if (f.ld32(f.ld32(kStreamSlotOwners + 4 * r[14]) + kOwnerTask) != 0) {
        r[4] = 1;
        r[5] = r[14];
        f.call(0x8c0a082e, fn_8c0a082e, 0x8c0a0930);
    slot_stopped:
        clear(f, f.ld32(kStreamSlotOwners + 4 * r[14]));
    }
    r[14] += 1;
    if (r[14] < kStreamSlots) {
        f.loop_head(0x8c0a0914);
        goto slot;
    }
    r[14] = 0;
channel:
    if (f.ld32(kGameSoundSlots + kOwnerSize * r[14] + kOwnerTask) != 0) {
        r[4] = 0;
        r[5] = r[14];
        f.call(0x8c0a082e, fn_8c0a082e, 0x8c0a0960);
    channel_stopped:
        clear(f, kGameSoundSlots + kOwnerSize * r[14]);
    }
    r[14] += 1;
    if (r[14] < kChannels) {
        f.loop_head(0x8c0a0944);
        goto channel;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stops and deletes the owners of stream slots 1-5 and of the channels, except sounds of class
// 1. r14 the slot or channel, r13 the owner task.
TAVUN_FUNCTION(fn_8c0a09b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a09b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a09b8: goto entry;
    case 0x8c0a09c8: goto slot;
    case 0x8c0a09f0: goto slot_stopped;
    case 0x8c0a09f8: goto slot_next;
    case 0x8c0a0a08: goto channel;
    case 0x8c0a0a30: goto channel_stopped;
    case 0x8c0a0a38: goto channel_next;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = 1;
slot:
    r[13] = f.ld32(f.ld32(kStreamSlotOwners + 4 * r[14]) + kOwnerTask);
    if (r[13] == 0 || (f.ld8(f.ld32(r[13] + task::kData) + kWorkClass) & 0xff) == kKeptClass) goto slot_next;
    r[4] = 1;
    r[5] = r[14];
    f.call(0x8c0a082e, fn_8c0a082e, 0x8c0a09f0);
slot_stopped:
    r[4] = r[13];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0a09f8);
slot_next:
    r[14] += 1;
    if (r[14] < kStreamSlots) {
        f.loop_head(0x8c0a09c8);
        goto slot;
    }
    r[14] = 0;
channel:
    r[13] = f.ld32(kGameSoundSlots + kOwnerSize * r[14] + kOwnerTask);
    if (r[13] == 0 || (f.ld8(f.ld32(r[13] + task::kData) + kWorkClass) & 0xff) == kKeptClass) goto channel_next;
    r[4] = 0;
    r[5] = r[14];
    f.call(0x8c0a082e, fn_8c0a082e, 0x8c0a0a30);
channel_stopped:
    r[4] = r[13];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0a0a38);
channel_next:
    r[14] += 1;
    if (r[14] < kChannels) {
        f.loop_head(0x8c0a0a08);
        goto channel;
    }
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a0648, fn_8c0a0648, 0x8c0a082e),
    TAVUN_ROW(0x8c0a082e, fn_8c0a082e, 0x8c0a0906),
    TAVUN_ROW(0x8c0a0906, fn_8c0a0906, 0x8c0a09b8),
    TAVUN_ROW(0x8c0a09b8, fn_8c0a09b8, 0x8c0a0a84),
};

}  // namespace orvex::gen
