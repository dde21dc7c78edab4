// The a029 flash-pair handler on its register record, step for step as the translated
// function: two stand-alone effects at the target-relative point (character 49 sprite effects,
// except index 74, which keeps the allocation's character and plays animations 67 and 68), a
// black full-screen flash, an event to the a029 event dispatcher unless the target is busy, and
// both effects listed for placement. The return addresses of the set-up calls are the ones the
// translated function gives them.

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "port/native/a029/a029_body.h"
#include "port/native/a029/handlers.h"

using namespace orvex::gen::a029;
namespace actor = orvex::gen::actor;
using orvex::gen::actor_context::kTaskData;
using tavun::a029::A029Body;
using std::uint32_t;

namespace {

constexpr uint32_t kSelf = 0x8c0c3b34;

// The 44-byte local area below r8 and pr.
constexpr uint32_t kArea = 44;
constexpr uint32_t kCopyY = 4, kCopyX = 6, kY = 8, kX = 10;  // i16
constexpr uint32_t kEffect = 12;
constexpr uint32_t kTargetActor = 20;
constexpr uint32_t kSecondTask = 24;
constexpr uint32_t kFirstTask = 28;
constexpr uint32_t kCursor = 32;
constexpr uint32_t kTargetTask = 36;
constexpr uint32_t kIndexSlot = 43;  // u8

// Guest routines.
constexpr uint32_t kPosition = 0x8c0bf2b8;    // actor-relative point: r4 actor, r5/r6 x/y slots
constexpr uint32_t kAllocate = 0x8c0b16d4;    // r4 owner task, r5 bits, r6 routine, r7 x
constexpr uint32_t kTaskDelete = 0x8c0b1788;
constexpr uint32_t kRequestAnimation = 0x8c0825e4;  // r4 animation, r5 animation record
constexpr uint32_t kCharData = 0x8c0bca62;    // r4 selector: its character-data record
constexpr uint32_t kSpriteInit = 0x8c0939b0;  // r4 sprite object, r5 definition, r6 record
constexpr uint32_t kCreationCounter = 0x8c08d170;  // r4 descriptor, r5 class: f32 offset
constexpr uint32_t kFlash = 0x8c0bf808;       // r4 colour: 0 black
constexpr uint32_t kEventDispatch = 0x8c0a2060;
constexpr uint32_t kListAdd = 0x8c0c62d6;     // r4 task, r5/r6 offsets

constexpr uint32_t kEffectRoutine = 0x8c0c6056;
constexpr uint32_t kSpriteDefinition = 0x8c12afec;
constexpr uint32_t kSpriteCharacter = 49;
constexpr uint32_t kPlainIndex = 74;
constexpr uint32_t kPlainAnimation = 67;
constexpr uint32_t kProgram = 0x8c12cac5;
constexpr uint32_t kOwnerBits = 0x3f;
constexpr uint32_t kStandaloneFlag = 0x10000;
constexpr uint32_t kSpriteKind = 10;  // the second effect's class is one less
constexpr uint32_t kEventBase = 23;
constexpr uint32_t kEventFlag = 0x100;

// Return addresses.
constexpr uint32_t kPlaced = 0x8c0c3bb0;
constexpr uint32_t kFirstAllocated = 0x8c0c3bd0;
constexpr uint32_t kSecondAllocated = 0x8c0c3d00;
constexpr uint32_t kDeleted = 0x8c0c3d10;
constexpr uint32_t kFlashed = 0x8c0c3d40;
constexpr uint32_t kEventSent = 0x8c0c3d60;
constexpr uint32_t kFirstAdded = 0x8c0c3d80;
constexpr uint32_t kSecondAdded = 0x8c0c3da0;
// Set-up k's calls return to 0x8c0c3c00 + 0x40 k + 0x10 n, n = 0 (character data), 1 (sprite),
// 2 (animation), 3 (creation counter).
constexpr uint32_t setup_return(uint32_t k, uint32_t n) { return 0x8c0c3c00 + 0x40 * k + 0x10 * n; }

// Reads x and y into their slots and copies them.
void read_offsets(A029Body& b) {
    uint32_t* r = b.r;
    b.read_operand(kCursor);
    b.st16(r[15] + kX, r[1]);
    b.read_operand(kCursor);
    b.st16(r[15] + kY, r[1]);
    b.st16(r[15] + kCopyX, b.ld16(r[15] + kX));
    b.st16(r[15] + kCopyY, b.ld16(r[15] + kY));
}

// One stand-alone allocation (two zero words pushed, dropped after); r0 the new task, also
// kept at `slot`.
void allocate(A029Body& b, uint32_t slot, uint32_t ret) {
    uint32_t* r = b.r;
    b.push(0);
    b.push(0);
    r[7] = 0;
    r[6] = kEffectRoutine;
    r[5] = 0;
    r[4] = b.ld32(r[15] + 8 + kTargetTask);
    b.call(kAllocate, ret);
    r[15] += 8;
    b.st32(r[15] + slot, r[0]);
}

// Sets up effect k (0 or 1) from the task in its slot.
void setup_effect(A029Body& b, uint32_t k) {
    uint32_t* r = b.r;
    r[2] = b.ld32(b.ld32(r[15] + (k == 0 ? kFirstTask : kSecondTask)) + kTaskData);
    b.st32(r[15] + kEffect, r[2]);
    r[1] = b.ld8(r[15] + kIndexSlot) & 0xff;
    if (r[1] == kPlainIndex) {
        r[4] = kPlainAnimation + k;
        r[5] = b.ld32(r[15] + kEffect) + kAnimRecord;
        b.call(kRequestAnimation, setup_return(k, 2));
    } else {
        b.st16(r[2] + actor::kCharId, kSpriteCharacter);
        r[4] = kSpriteCharacter;
        b.call(kCharData, setup_return(k, 0));
        r[6] = r[0];
        r[5] = kSpriteDefinition;
        r[4] = b.ld32(r[15] + kEffect) + kSpriteObject;
        b.call(kSpriteInit, setup_return(k, 1));
        r[4] = ((b.ld8(r[15] + kIndexSlot) & 0xff) + 0xffc6) * 3 + k;
        r[5] = b.ld32(r[15] + kEffect) + kAnimRecord;
        b.call(kRequestAnimation, setup_return(k, 2));
    }
    r[2] = b.ld32(r[15] + kEffect);
    b.st32(r[2] + kEffectProgram, kProgram);
    r[3] = b.ld32(b.ld32(r[15] + kTargetActor) + actor::kDescriptor) & kOwnerBits;
    b.st32(r[2] + actor::kDescriptor, r[3]);
    b.st32(r[2] + actor::kDescriptor, b.ld32(r[2] + actor::kDescriptor) | kStandaloneFlag);
    b.st8(r[2] + actor::kFacing, b.ld8(r[2] + actor::kFacing) & ~2u);
    r[1] = b.ld8(b.ld32(r[15] + kTargetActor) + actor::kFacing) & 2;
    b.st8(r[2] + actor::kFacing, b.ld8(r[2] + actor::kFacing) | r[1]);
    b.st16(r[2] + actor::kSignalF2, 0xffff);
    b.st16(r[2] + kEffectState, 0);
    b.st16(r[2] + actor::kX, b.ld16(r[15] + kX));
    b.st16(r[2] + actor::kY, b.ld16(r[15] + kY));
    b.st8(r[2] + kCreationKind, kSpriteKind - k);
    r[8] = r[2] + kCreationOffset;
    r[5] = b.ld8(r[2] + kCreationKind);
    r[4] = b.ld32(r[2] + actor::kDescriptor);
    b.call(kCreationCounter, setup_return(k, 3));
    b.fst(0, r[8]);
}

// Lists the effect whose task is kept at `slot` for placement at the unconverted offsets.
void list_effect(A029Body& b, uint32_t slot, uint32_t ret) {
    uint32_t* r = b.r;
    r[6] = b.ld16(r[15] + kCopyY);
    r[5] = b.ld16(r[15] + kCopyX);
    r[4] = b.ld32(r[15] + slot);
    b.call(kListAdd, ret);
}

// Both effects set up: the flash, the event unless the target is busy, both listed; r0 the
// first effect's task.
void finish(A029Body& b) {
    uint32_t* r = b.r;
    r[4] = 0;
    b.call(kFlash, kFlashed);
    r[1] = b.ld8(b.ld32(r[15] + kTargetActor) + kFlags59c);
    if (!(r[1] & kFlagBusy)) {
        r[4] = ((b.ld8(r[15] + kIndexSlot) & 0xff) - kEventBase) | kEventFlag;
        r[5] = 0;
        b.call(kEventDispatch, kEventSent);
    }
    list_effect(b, kFirstTask, kFirstAdded);
    list_effect(b, kSecondTask, kSecondAdded);
    r[0] = b.ld32(r[15] + kFirstTask);
}

// Everything between the frame's opening and closing; r0 the result.
void spawn_pair(A029Body& b) {
    uint32_t* r = b.r;
    r[3] = b.ld32(b.ld32(r[15] + kTargetTask) + kTaskData);
    b.st32(r[15] + kTargetActor, r[3]);
    read_offsets(b);
    r[4] = b.ld32(r[15] + kTargetActor);
    r[5] = r[15] + kX;
    r[6] = r[15] + kY;
    b.call(kPosition, kPlaced);
    if (r[0] == 0) return;
    allocate(b, kFirstTask, kFirstAllocated);
    if (r[0] == 0) return;
    setup_effect(b, 0);
    allocate(b, kSecondTask, kSecondAllocated);
    if (r[0] == 0) {
        r[4] = b.ld32(r[15] + kFirstTask);
        b.call(kTaskDelete, kDeleted);
        r[0] = 0;
        return;
    }
    setup_effect(b, 1);
    finish(b);
}

}  // namespace

extern "C" uint32_t uni_a029_0c3b34_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                         const UniMemoryCalls* memory) {
    A029Body b(regs, calls, memory, kSelf);
    uint32_t* r = b.r;
    b.enter();
    b.push(r[8]);
    b.push(regs->pr);
    r[15] -= kArea;
    b.st8(r[15] + kIndexSlot, r[4]);
    b.st32(r[15] + kTargetTask, r[5]);
    b.st32(r[15] + kCursor, r[6]);
    spawn_pair(b);
    r[15] += kArea;
    regs->pr = b.pop();
    r[8] = b.pop();
    return b.rts();
}
