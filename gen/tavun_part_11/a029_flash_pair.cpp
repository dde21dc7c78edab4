// Two stand-alone effects at the owner-relative point, a black full-screen flash, an event to
// the a029 event dispatcher unless the owner is busy, and both effects listed for placement.
// The effects are character 49 sprite effects, except for index 74, which keeps the
// allocation's character and plays animations 67 and 68. Stores carry the function's own
// address.
#include "gen/tavun_part_11/a029_flash_pair.h"

#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/a029_spawner.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/screen_flash.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kSelf = 0x8c0c3b34;
// The 44-byte local area below r8 and pr.
constexpr u32 kArea = 44;
constexpr u32 kCopyY = 4, kCopyX = 6, kY = 8, kX = 10;  // i16
constexpr u32 kEffect = 12;
constexpr u32 kOwnerActor = 20;
constexpr u32 kSecondTask = 24;
constexpr u32 kFirstTask = 28;
constexpr u32 kCursorSlot = 32;
constexpr u32 kOwnerTaskSlot = 36;
constexpr OffsetSlots kPairSlots = {kCursorSlot, kX, kY, kCopyX, kCopyY};
constexpr u32 kIndexSlot = 43;

constexpr u32 kPlainIndex = 74;  // keeps the allocation's character
constexpr u32 kPlainAnimation = 67;
constexpr u32 kProgram = 0x8c12cac5;
constexpr u32 kEventBase = 23;
constexpr u32 kEventFlag = 0x100;
constexpr u32 kFlash = 0x8c0bf808;  // r4 colour: 0 black
constexpr u32 kTaskDelete = 0x8c0b1788;

constexpr u32 kPlaced = 0x8c0c3bb0;
constexpr u32 kFirstAllocated = 0x8c0c3bd0;
constexpr u32 kSetupReturns = 0x8c0c3c00;  // + 0x40 k + 0x10 (step - 1): calls of set-up k
constexpr u32 kSecondAllocated = 0x8c0c3d00;
constexpr u32 kDeleted = 0x8c0c3d10;
constexpr u32 kFlashed = 0x8c0c3d40;
constexpr u32 kEventSent = 0x8c0c3d60;
constexpr u32 kFirstAdded = 0x8c0c3d80;
constexpr u32 kSecondAdded = 0x8c0c3da0;

// Where a set-up goes on: from its start or after one of its four calls.
enum Step : u32 { start, record_found, sprite_ready, animated, counted };

u32 setup_return(u32 k, Step after) { return kSetupReturns + 0x40 * k + 0x10 * (after - 1); }

// Sets up effect k from the task in its slot.
void setup_effect(Fn& f, u32 k, Step from) {
    u32* r = f.r;
    switch (from) {
    case start: break;
    case record_found: goto record_found;
    case sprite_ready: goto sprite_ready;
    case animated: goto animated;
    case counted: goto counted;
    }
    r[2] = f.ld32(f.ld32(r[15] + (k == 0 ? kFirstTask : kSecondTask)) + actor_context::kTaskData);
    f.st32(r[15] + kEffect, r[2]);
    r[1] = f.ld8(r[15] + kIndexSlot) & 0xff;
    if (r[1] == kPlainIndex) {
        r[4] = kPlainAnimation + k;
        r[5] = f.ld32(r[15] + kEffect) + kAnimRecord;
        f.call(0x8c0825e4, fn_8c0825e4, setup_return(k, animated));
        goto animated;
    }
    f.st16(r[2] + actor::kCharId, kSpriteCharacter);
    r[4] = kSpriteCharacter;
    f.call(0x8c0bca62, fn_8c0bca62, setup_return(k, record_found));
record_found:
    r[6] = r[0];
    r[5] = kSpriteDefinition;
    r[4] = f.ld32(r[15] + kEffect) + kSpriteObject;
    f.call_reg(kSpriteInit, setup_return(k, sprite_ready));
sprite_ready:
    r[4] = ((f.ld8(r[15] + kIndexSlot) & 0xff) + 0xffc6) * 3 + k;
    r[5] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, setup_return(k, animated));
animated:
    r[2] = f.ld32(r[15] + kEffect);
    f.st32(r[2] + kEffectProgram, kProgram);
    r[3] = f.ld32(f.ld32(r[15] + kOwnerActor) + actor::kDescriptor) & kOwnerBits;
    f.st32(r[2] + actor::kDescriptor, r[3]);
    f.st32(r[2] + actor::kDescriptor, f.ld32(r[2] + actor::kDescriptor) | kStandaloneFlag);
    f.st8(r[2] + actor::kFacing, f.ld8(r[2] + actor::kFacing) & ~2u);
    r[1] = f.ld8(f.ld32(r[15] + kOwnerActor) + actor::kFacing) & 2;
    f.st8(r[2] + actor::kFacing, f.ld8(r[2] + actor::kFacing) | r[1]);
    f.st16(r[2] + actor::kSignalF2, kNoSignal);
    f.st16(r[2] + kEffectState, 0);
    f.st16(r[2] + actor::kX, f.ld16(r[15] + kX));
    f.st16(r[2] + actor::kY, f.ld16(r[15] + kY));
    f.st8(r[2] + kCreationKind, kSpriteKind - k);
    r[8] = r[2] + kCreationOffset;
    r[5] = f.ld8(r[2] + kCreationKind);
    r[4] = f.ld32(r[2] + actor::kDescriptor);
    f.call(0x8c08d170, fn_8c08d170, setup_return(k, counted));
counted:
    f.fst(0, r[8]);
}

// Pushes the two zero words and sets the allocation's registers (no owner, no offsets).
void standalone_allocation(Fn& f) {
    u32* r = f.r;
    f.push(0);
    f.push(0);
    r[7] = 0;
    r[6] = kEffectCallback;
    r[5] = 0;
    r[4] = f.ld32(r[15] + 8 + kOwnerTaskSlot);
}

}  // namespace

// Frame: r8 and pr pushed, then 44 bytes (see above). r0 = the first effect's task, or 0.
TAVUN_FUNCTION(fn_8c0c3b34) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    Step step = start;
    switch (f.at()) {
    case kSelf: goto entry;
    case kPlaced: goto placed;
    case kFirstAllocated: goto first_allocated;
    case kSecondAllocated: goto second_allocated;
    case kDeleted: goto deleted;
    case kFlashed: goto flashed;
    case kEventSent: goto event_sent;
    case kFirstAdded: goto first_added;
    case kSecondAdded: goto second_added;
    default: {
        const int at = step_at(f.at(), kSetupReturns, 8, 0x10);
        if (at < 0) return f.miss();
        step = Step(at % 4 + 1);
        if (at < 4) goto first_setup;
        goto second_setup;
    }
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kArea;
    f.st8(r[15] + kIndexSlot, r[4]);
    f.st32(r[15] + kOwnerTaskSlot, r[5]);
    f.st32(r[15] + kCursorSlot, r[6]);
    r[3] = f.ld32(f.ld32(r[15] + kOwnerTaskSlot) + actor_context::kTaskData);
    f.st32(r[15] + kOwnerActor, r[3]);
    read_offsets_into(f, kPairSlots);
    position_arguments(f, kOwnerActor, kPairSlots);
    f.call(0x8c0bf2b8, fn_8c0bf2b8, kPlaced);
placed:
    if (r[0] == 0) goto done;
    standalone_allocation(f);
    f.call(kAllocate, fn_8c0b16d4, kFirstAllocated);
first_allocated:
    r[15] += 8;
    f.st32(r[15] + kFirstTask, r[0]);
    if (r[0] == 0) goto done;
first_setup:
    setup_effect(f, 0, step);
    step = start;
    standalone_allocation(f);
    f.call(kAllocate, fn_8c0b16d4, kSecondAllocated);
second_allocated:
    r[15] += 8;
    f.st32(r[15] + kSecondTask, r[0]);
    if (r[0] == 0) {
        r[4] = f.ld32(r[15] + kFirstTask);
        f.call(kTaskDelete, fn_8c0b1788, kDeleted);
        goto deleted;
    }
second_setup:
    setup_effect(f, 1, step);
    r[4] = 0;
    f.call(kFlash, fn_8c0bf808, kFlashed);
flashed:
    r[1] = f.ld8(f.ld32(r[15] + kOwnerActor) + kFlags59c);
    if (r[1] & kFlagBusy) goto event_sent;
    r[4] = ((f.ld8(r[15] + kIndexSlot) & 0xff) - kEventBase) | kEventFlag;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, kEventSent);
event_sent:
    r[6] = f.ld16(r[15] + kCopyY);
    r[5] = f.ld16(r[15] + kCopyX);
    r[4] = f.ld32(r[15] + kFirstTask);
    f.call(0x8c0c62d6, fn_8c0c62d6, kFirstAdded);
first_added:
    r[6] = f.ld16(r[15] + kCopyY);
    r[5] = f.ld16(r[15] + kCopyX);
    r[4] = f.ld32(r[15] + kSecondTask);
    f.call(0x8c0c62d6, fn_8c0c62d6, kSecondAdded);
second_added:
    r[0] = f.ld32(r[15] + kFirstTask);
    goto done;
deleted:
    r[0] = 0;
done:
    r[15] += kArea;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c3b34, fn_8c0c3b34, 0x8c0c3f04),
};

}  // namespace orvex::gen
