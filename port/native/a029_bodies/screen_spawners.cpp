// The placed, camera-anchored and side effect handlers of the family mirror their translated
// functions (stores with the function's own address, cycles by the fixed rule plus the block
// counts the handlers name). Where the translated function and the family's description
// differ, the translated function is followed:
// - 0x8c0c4d9c counts its clean-up down from i to 1 (deleting slot j - 1), storing i, ..., 0;
// - 0x8c0c5b42 with SZ set stores the pair fr2/fr3 (the value 0.0 in fr3).
#include <bit>

#include "gen/records/a029.h"
#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "port/native/a029_bodies/fpu_body.h"
#include "port/native/a029_bodies/spawners.h"

using namespace tavun::a029_bodies;
namespace actor = orvex::gen::actor;
namespace a029 = orvex::gen::a029;
using orvex::gen::task::kData;
using std::uint32_t;

namespace {

constexpr u32 kAllocate = 0x8c0b16d4, kEffectCallback = 0x8c0c6056, kAnimate = 0x8c0825e4, kCounter = 0x8c08d170;
constexpr u32 kListAdd = 0x8c0c62d6, kCharRecord = 0x8c0bca62, kSpriteInit = 0x8c0939b0, kFlash = 0x8c0bf808;
constexpr u32 kTaskDelete = 0x8c0b1788, kStageFlags = 0x8c086f54, kPosition = 0x8c0bf2b8;
constexpr u32 kSpriteDefinition = 0x8c12afec, kSpriteCharacter = 49, kOwnerBits = 0x3f;
constexpr u32 kTiedFlag = 0x1000, kStandaloneFlag = 0x10000, kSpriteKind = 10;
constexpr u32 kScrollX = 0x8c27caa8, kScrollY = 0x8c27caaa, kScreenX = 320, kRowY = 230, kSideY = 424;
constexpr u32 kEffectWord266 = 0x266;

u32 side_of(u32 descriptor) { return (descriptor >> 2) & 3; }

// The shared slots of the camera-anchored frames.
constexpr u32 kY = 0, kX = 2, kEffect = 4, kOwnerActor = 8;

void open_screen_frame(FpuBody& b, u32 size, u32 index, u32 owner_task, u32 cursor, u32 y) {
    u32* r = b.r;
    b.push_at(b.self, r[8]);
    b.push_at(b.self, b.regs.pr);
    r[15] -= size;
    b.st8(r[15] + index, r[4]);
    b.st32(r[15] + owner_task, r[5]);
    b.st32(r[15] + cursor, r[6]);
    r[3] = b.ld32(b.ld32(r[15] + owner_task) + kData);
    b.st32(r[15] + kOwnerActor, r[3]);
    b.st16(r[15] + kX, b.ld16(kScrollX) + kScreenX);
    b.st16(r[15] + kY, b.ld16(kScrollY) + y);
}

void close_screen_frame(FpuBody& b, u32 size) {
    b.r[15] += size;
    b.regs.pr = b.pop();
    b.r[8] = b.pop();
}

void screen_allocation(FpuBody& b, u32 owner_task, bool with_owner) {
    u32* r = b.r;
    b.push_at(b.self, with_owner ? b.ld32(r[15] + kOwnerActor) : 0);
    b.push_at(b.self, 0);
    r[7] = 0;
    r[6] = kEffectCallback;
    r[5] = 0;
    r[4] = b.ld32(r[15] + 8 + owner_task);
}

// One sprite effect's set-up; its calls return at `returns`, + 0x10, ... in order.
struct Setup {
    u32 task_slot, index_slot, animation, program, dy, preset;
    bool flash;
    u32 returns;
};

void sprite_setup(FpuBody& b, const Setup& s) {
    u32* r = b.r;
    r[2] = b.ld32(b.ld32(r[15] + s.task_slot) + kData);
    b.st32(r[15] + kEffect, r[2]);
    b.st16(r[2] + actor::kCharId, kSpriteCharacter);
    r[4] = kSpriteCharacter;
    b.call(kCharRecord, s.returns);
    r[6] = r[0];
    r[5] = kSpriteDefinition;
    r[4] = b.ld32(r[15] + kEffect) + a029::kSpriteObject;
    b.call(kSpriteInit, s.returns + 0x10);
    r[4] = (b.ld8(r[15] + s.index_slot) & 0xff) + s.animation;
    r[5] = b.ld32(r[15] + kEffect) + a029::kAnimRecord;
    b.call(kAnimate, s.returns + 0x20);
    r[2] = b.ld32(r[15] + kEffect);
    r[3] = b.ld32(b.ld32(r[15] + kOwnerActor) + actor::kDescriptor) & kOwnerBits;
    b.st32(r[2] + actor::kDescriptor, r[3]);
    b.st32(r[2] + actor::kDescriptor, b.ld32(r[2] + actor::kDescriptor) | kStandaloneFlag);
    b.st32(r[2] + a029::kEffectProgram, s.program);
    b.st8(r[2] + actor::kFacing, b.ld8(b.ld32(r[15] + kOwnerActor) + actor::kFacing));
    b.st16(r[2] + actor::kX, b.ld16(r[15] + kX));
    b.st16(r[2] + actor::kY, b.ld16(r[15] + kY) + s.dy);
    b.st16(r[2] + actor::kSignalF2, 0xffff);
    b.st16(r[2] + a029::kEffectState, 0);
    b.st8(r[2] + a029::kCreationKind, kSpriteKind);
    r[8] = r[2] + a029::kCreationOffset;
    r[5] = b.ld8(r[2] + a029::kCreationKind);
    r[4] = b.ld32(r[2] + actor::kDescriptor);
    b.call(kCounter, s.returns + 0x30);
    b.fst_at(b.self, 0, r[8]);
    if (s.flash) {
        r[4] = 0;
        b.call(kFlash, s.returns + 0x40);
    }
    b.st16(b.ld32(r[15] + kEffect) + kEffectWord266, s.preset);
}

// Cycles of the step-list choice of 0x8c0c5854: the slot against 1, then 0, then 2.
u32 chain_cycles(u32 slot) {
    switch (slot) {
    case 1: return 20;
    case 0: return 22;
    case 2: return 24;
    default: return 25;
    }
}

u32 read_operand(FpuBody& b, u32 slot) {
    u32* r = b.r;
    r[0] = b.ld32(r[15] + slot);
    r[0] += (r[0] & 3) == 2 ? 2 : 4;
    b.st32(r[15] + slot, r[0]);
    b.regs.t = (r[0] & 3) == 2;
    r[1] = b.ld16(r[0] - (b.regs.t ? 2 : 4));
    return r[1];
}

}  // namespace

extern "C" {

// Frame (pr saved, 36 bytes): +35 slot byte, +28 owner task, +24 argument pointer, +20 new task,
// +16 owner, +14 animation, +8 effect, +6/+4 the point, +2/+0 the offsets' copies.
uint32_t uni_a029_0c5854_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr u32 kSelf = 0x8c0c5854, kArea = 36;
    FpuBody b(regs, calls, memory, kSelf);
    u32* r = b.r;
    b.enter();
    b.push_at(kSelf, regs->pr);
    r[15] -= kArea;
    b.st8(r[15] + 35, r[4]);
    b.st32(r[15] + 28, r[5]);
    b.st32(r[15] + 24, r[6]);
    r[3] = b.ld32(b.ld32(r[15] + 28) + kData);
    b.st32(r[15] + 16, r[3]);
    read_operand(b, 24);
    b.st16(r[15] + 6, r[1]);
    read_operand(b, 24);
    b.st16(r[15] + 4, r[1]);
    b.st16(r[15] + 2, b.ld16(r[15] + 6));
    b.st16(r[15] + 0, b.ld16(r[15] + 4));
    r[4] = b.ld32(r[15] + 16);
    r[5] = r[15] + 6;
    r[6] = r[15] + 4;
    b.call(kPosition, kSelf + 0x60);
    if (r[0] != 0) {
        b.push_at(kSelf, b.ld32(r[15] + 16));
        b.push_at(kSelf, b.ld16(r[15] + 4 + 0));
        r[7] = b.ld16(r[15] + 8 + 2);
        r[6] = kEffectCallback;
        r[5] = 0;
        r[4] = b.ld32(r[15] + 8 + 28);
        b.call(kAllocate, kSelf + 0x70);
        r[15] += 8;
        b.st32(r[15] + 20, r[0]);
        if (r[0] != 0) {
            r[2] = b.ld32(r[0] + kData);
            b.st32(r[15] + 8, r[2]);
            r[1] = b.ld8(r[15] + 35) & 0xff;
            b.st16(r[15] + 14, r[1] + 202);
            r[4] = b.ld16(r[15] + 14);
            r[5] = b.ld32(r[15] + 8) + a029::kAnimRecord;
            b.call(kAnimate, kSelf + 0x80);
            r[2] = b.ld32(r[15] + 8);
            r[3] = b.ld32(b.ld32(r[15] + 16) + actor::kDescriptor) & kOwnerBits;
            b.st32(r[2] + actor::kDescriptor, r[3]);
            r[3] = b.ld32(r[2] + actor::kDescriptor) | kTiedFlag;
            b.st32(r[2] + actor::kDescriptor, r[3]);
            r[1] = b.ld8(r[15] + 35) & 0xff;
            b.charge(chain_cycles(r[1]));
            b.st32(r[2] + a029::kEffectProgram, r[1] == 1 ? 0x8c12cc81 : 0x8c12cc7c);
            r[2] = b.ld32(r[15] + 8);
            b.st16(r[2] + actor::kX, b.ld16(r[15] + 6));
            b.st16(r[2] + actor::kY, b.ld16(r[15] + 4));
            b.st16(r[2] + actor::kSignalF2, 0xffff);
            b.st16(r[2] + a029::kEffectState, 0);
        }
        r[6] = b.ld16(r[15] + 0);
        r[5] = b.ld16(r[15] + 2);
        r[4] = b.ld32(r[15] + 20);
        b.call(kListAdd, kSelf + 0xa0);
        r[0] = b.ld32(r[15] + 20);
    }
    r[15] += kArea;
    regs->pr = b.pop();
    return b.rts();
}

// Frame (r8 and pr saved, 32 bytes): +31 slot byte, +24 owner task, +20 r6, +16 first task,
// +12 second task, +8 owner, +4 effect, +2/+0 the point.
uint32_t uni_a029_0c4f9c_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr u32 kFrame = 32, kSecond = 12, kFirst = 16, kCursor = 20, kOwnerTask = 24, kIndex = 31;
    constexpr Setup kSetups[2] = {{kFirst, kIndex, 8, 0x8c12cc72, 0, 300, false, 0x8c0c5000},
                                  {kSecond, kIndex, 8, 0x8c12cc72, 0xfffffe00, 300, false, 0x8c0c5100}};
    FpuBody b(regs, calls, memory, 0x8c0c4f9c);
    u32* r = b.r;
    b.enter();
    open_screen_frame(b, kFrame, kIndex, kOwnerTask, kCursor, kRowY);
    screen_allocation(b, kOwnerTask, false);
    b.call(kAllocate, 0x8c0c4fe0);
    r[15] += 8;
    b.st32(r[15] + kFirst, r[0]);
    if (r[0] != 0) {
        sprite_setup(b, kSetups[0]);
        screen_allocation(b, kOwnerTask, false);
        b.call(kAllocate, 0x8c0c5080);
        r[15] += 8;
        b.st32(r[15] + kSecond, r[0]);
        if (r[0] == 0) {
            r[4] = b.ld32(r[15] + kFirst);
            b.call(kTaskDelete, 0x8c0c5090);
            r[0] = 0;
        } else {
            sprite_setup(b, kSetups[1]);
            r[0] = b.ld32(r[15] + kFirst);
        }
    }
    close_screen_frame(b, kFrame);
    return b.rts();
}

// Frame (r8 and pr saved, 28 bytes): +27 slot byte, +20 owner task, +16 r6, +12 effect task,
// +8 owner, +4 effect, +2/+0 the point.
uint32_t uni_a029_0c59e0_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr u32 kFrame = 28, kTaskSlot = 12, kCursor = 16, kOwnerTask = 20, kIndex = 27;
    FpuBody b(regs, calls, memory, 0x8c0c59e0);
    u32* r = b.r;
    b.enter();
    open_screen_frame(b, kFrame, kIndex, kOwnerTask, kCursor, kSideY);
    screen_allocation(b, kOwnerTask, true);
    b.call(kAllocate, 0x8c0c5a30);
    r[15] += 8;
    b.st32(r[15] + kTaskSlot, r[0]);
    if (r[0] != 0) {
        r[2] = b.ld32(r[0] + kData);
        b.st32(r[15] + kEffect, r[2]);
        r[4] = 170;
        r[5] = r[2] + a029::kAnimRecord;
        b.call(kAnimate, 0x8c0c5a40);
        r[2] = b.ld32(r[15] + kEffect);
        r[3] = b.ld32(b.ld32(r[15] + kOwnerActor) + actor::kDescriptor) & kOwnerBits;
        b.st32(r[2] + actor::kDescriptor, r[3]);
        b.st32(r[2] + actor::kDescriptor, b.ld32(r[2] + actor::kDescriptor) | kTiedFlag);
        b.st32(r[2] + a029::kEffectProgram, 0x8c12cc85);
        b.st16(r[2] + actor::kX, b.ld16(r[15] + kX));
        b.st16(r[2] + actor::kY, b.ld16(r[15] + kY));
        r[3] = b.ld8(r[2] + actor::kFacing);
        b.charge((r[3] & 2) ? 22 : 21);
        b.st16(r[2] + a029::kOffsetX, (r[3] & 2) ? 310 : 330);
        b.st16(r[2] + a029::kOffsetY, kSideY);
        b.st16(r[2] + actor::kSignalF2, 0xffff);
        b.st16(r[2] + a029::kEffectState, 0);
        b.st8(r[2] + a029::kCreationKind, kSpriteKind);
        r[8] = r[2] + a029::kCreationOffset;
        r[5] = b.ld8(r[2] + a029::kCreationKind);
        r[4] = b.ld32(r[2] + actor::kDescriptor);
        b.call(kCounter, 0x8c0c5ae0);
        b.fst_at(b.self, 0, r[8]);
    }
    r[1] = side_of(b.ld32(b.ld32(r[15] + kOwnerActor) + actor::kDescriptor));
    b.st32(a029::side_record(r[1]) + a029::kSideTask, b.ld32(r[15] + kTaskSlot));
    r[0] = b.ld32(r[15] + kTaskSlot);
    close_screen_frame(b, kFrame);
    return b.rts();
}

// Frame (pr saved, 20 bytes): +19 slot byte, +12 r5, +8 r6, +4 owner, +0 the side effect.
uint32_t uni_a029_0c5b42_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    FpuBody b(regs, calls, memory, 0x8c0c5b42);
    u32* r = b.r;
    b.enter();
    b.push_at(b.self, regs->pr);
    r[15] -= 20;
    b.st8(r[15] + 19, r[4]);
    b.st32(r[15] + 12, r[5]);
    b.st32(r[15] + 8, r[6]);
    r[2] = b.ld32(b.ld32(r[15] + 12) + kData);
    b.st32(r[15] + 4, r[2]);
    r[1] = side_of(b.ld32(r[2] + actor::kDescriptor));
    r[3] = b.ld32(a029::side_record(r[1]) + a029::kSideTask);
    if (r[3] != 0) {
        b.st32(r[15], b.ld32(r[3] + kData));
        r[2] = b.ld32(r[15]);
        b.st16(r[2] + a029::kEffectState, b.ld16(r[2] + a029::kEffectState) | a029::kEndEffect);
        r[4] = 1;
        b.call(kStageFlags, 0x8c0c5b90);
        r[1] = side_of(b.ld32(b.ld32(r[15] + 4) + actor::kDescriptor));
        b.st8(a029::kSideBytes + r[1], 0);
        b.st8(a029::side_record(r[1]) + a029::kSideState0, 0);
        regs->fr[3] = std::bit_cast<u32>(0.0f);
        b.fst_at(b.self, 3, a029::side_record(r[1]) + a029::kSideLevel);
        b.st32(a029::side_record(r[1]) + a029::kSideTask, 0);
    }
    r[0] = 0;
    r[15] += 20;
    regs->pr = b.pop();
    return b.rts();
}

// Frame (r8 and pr saved, 48 bytes): +47 slot byte, +40 owner task, +36 r6, +32 i, +28 the
// clean-up counter, +12 four task slots, +8 owner, +4 effect, +2/+0 the point. Both loops poll
// at their heads.
uint32_t uni_a029_0c4d9c_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr u32 kFrame = 48, kTasks = 12, kCleanup = 28, kI = 32, kCursor = 36, kOwnerTask = 40, kIndex = 47;
    FpuBody b(regs, calls, memory, 0x8c0c4d9c);
    u32* r = b.r;
    b.enter();
    open_screen_frame(b, kFrame, kIndex, kOwnerTask, kCursor, kRowY);
    b.st32(r[15] + kI, 0);
    for (;;) {
        if (s32(b.ld32(r[15] + kI)) >= 4) {
            r[0] = b.ld32(r[15] + kTasks);
            break;
        }
        b.by_rule(1);
        b.poll(0x8c0c4ddc);
        r[8] = r[15] + kTasks + 4 * b.ld32(r[15] + kI);
        screen_allocation(b, kOwnerTask, false);
        b.call(kAllocate, 0x8c0c4e00);
        r[15] += 8;
        b.st32(r[8], r[0]);
        if (b.ld32(r[8]) == 0) {
            b.st32(r[15] + kCleanup, b.ld32(r[15] + kI));
            while (s32(b.ld32(r[15] + kCleanup)) > 0) {
                b.by_rule(1);
                b.poll(0x8c0c4f0a);
                r[4] = b.ld32(r[15] + kTasks + 4 * (b.ld32(r[15] + kCleanup) - 1));
                b.call(kTaskDelete, 0x8c0c4f20);
                b.st32(r[15] + kCleanup, b.ld32(r[15] + kCleanup) - 1);
            }
            r[0] = 0;
            break;
        }
        const Setup setup = {kTasks + 4 * b.ld32(r[15] + kI), kIndex, 6, 0x8c12cc6e, 0, 60, true, 0x8c0c4e10};
        sprite_setup(b, setup);
        r[3] = b.ld8(b.ld32(r[15] + kEffect) + actor::kFacing);
        r[1] = b.ld16(r[15] + kX);
        b.st16(r[15] + kX, (r[3] & 2) ? r[1] - 84 : r[1] + 84);
        b.st16(r[15] + kY, b.ld16(r[15] + kY) + 256);
        b.st32(r[15] + kI, b.ld32(r[15] + kI) + 1);
    }
    close_screen_frame(b, kFrame);
    return b.rts();
}

}  // extern "C"
