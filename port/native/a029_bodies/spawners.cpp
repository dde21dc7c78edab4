// The effect spawners mirror their translated functions: the frame (r8 and pr saved, 32 bytes:
// +31 the slot byte, +24 the owner task, +20 the argument pointer, +16 the new task, +12 the
// owner, +8 the effect, +6/+4 the offsets, +2/+0 their copies), the same loads and stores in
// the same order. 0x8c0c4ace stores with its named pcs and charges its exact block cycles; the
// others store with their own address (0x8c0c56f4: the address of the inner row the store's
// block lies in) and charge by the fixed rule.
#include "port/native/a029_bodies/spawners.h"

#include "gen/records/a029.h"
#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "port/native/a029_bodies/fpu_body.h"

using namespace tavun::a029_bodies;
namespace actor = orvex::gen::actor;
namespace a029 = orvex::gen::a029;
using std::uint32_t;

namespace {

constexpr u32 kSpawnerFrame = 32, kSlotIndex = 31, kSlotOwnerTask = 24, kSlotCursor = 20, kSlotNewTask = 16,
              kSlotOwner = 12, kSlotEffect = 8, kSlotX = 6, kSlotY = 4, kSlotCopyX = 2, kSlotCopyY = 0;
constexpr u32 kEffectCallback = 0x8c0c6056, kAllocate = 0x8c0b16d4, kSpriteInit = 0x8c0939b0;
constexpr u32 kSpriteDefinition = 0x8c12afec, kSpriteCharacter = 49, kOwnerBits = 0x3f;
constexpr u32 kTiedFlag = 0x1000, kStandaloneFlag = 0x10000, kStandardKind = 9, kSpriteKind = 10;
constexpr u32 kAnimate = 0x8c0825e4, kCounter = 0x8c08d170, kListAdd = 0x8c0c62d6, kCharRecord = 0x8c0bca62;

struct SpawnerPcs {
    u32 r8, pr, index, owner_task, cursor, owner;
    u32 cursor1, x, cursor2, y, copy_x, copy_y;
    u32 push_owner, push_y, new_task, effect;
    u32 descriptor1, descriptor2, program, signal, state, kind, offset;
};
constexpr SpawnerPcs uniform_pcs(u32 pc) {
    return {pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc};
}
constexpr SpawnerPcs kPcs4ace = {0x8c0c4ace, 0x8c0c4ad0, 0x8c0c4ad8, 0x8c0c4ada, 0x8c0c4adc, 0x8c0c4ae2,
                                 0x8c0c4afc, 0x8c0c4b14, 0x8c0c4b2a, 0x8c0c4b42, 0x8c0c4b46, 0x8c0c4b4a,
                                 0x8c0c4b4e, 0x8c0c4b54, 0x8c0c4b68, 0x8c0c4b70, 0x8c0c4b8e, 0x8c0c4b9a,
                                 0x8c0c4ba2, 0x8c0c4baa, 0x8c0c4bb2, 0x8c0c4bb8, 0x8c0c4bfc};

// The next 16-bit argument through the pointer in the frame word `slot` (stored back with
// `pc`): r0 the moved pointer, r1 the value, T as the second test leaves it. True when the
// pointer moved by 2.
bool read_operand(FpuBody& b, u32 slot, u32 pc) {
    u32* r = b.r;
    r[0] = b.ld32(r[15] + slot);
    const bool by_two = (r[0] & 3) == 2;
    r[0] += by_two ? 2 : 4;
    b.st32_at(pc, r[15] + slot, r[0]);
    b.regs.t = (r[0] & 3) == 2;
    r[1] = b.ld16(r[0] - (b.regs.t ? 2 : 4));
    return by_two;
}

// Cycles of one argument fetch of 0x8c0c4ace.
u32 read_cycles(bool first_t, bool second_t, u32 k) {
    return (first_t + k) + (first_t ? 2 : 4) + (second_t + 5) + (second_t ? 2 : 4);
}

void open_spawner(FpuBody& b, const SpawnerPcs& pc) {
    u32* r = b.r;
    b.push_at(pc.r8, r[8]);
    b.push_at(pc.pr, b.regs.pr);
    r[15] -= kSpawnerFrame;
    b.st8_at(pc.index, r[15] + kSlotIndex, r[4]);
    b.st32_at(pc.owner_task, r[15] + kSlotOwnerTask, r[5]);
    b.st32_at(pc.cursor, r[15] + kSlotCursor, r[6]);
    r[2] = b.ld32(r[15] + kSlotOwnerTask);
    r[3] = b.ld32(r[2] + orvex::gen::task::kData);
    b.st32_at(pc.owner, r[15] + kSlotOwner, r[3]);
}

void close_spawner(FpuBody& b) {
    b.r[15] += kSpawnerFrame;
    b.regs.pr = b.pop();
    b.r[8] = b.pop();
}

void copy_offsets(FpuBody& b, const SpawnerPcs& pc) {
    u32* r = b.r;
    b.st16_at(pc.copy_x, r[15] + kSlotCopyX, b.ld16(r[15] + kSlotX));
    b.st16_at(pc.copy_y, r[15] + kSlotCopyY, b.ld16(r[15] + kSlotY));
}

void allocation_arguments(FpuBody& b, bool with_owner, const SpawnerPcs& pc) {
    u32* r = b.r;
    b.push_at(pc.push_owner, with_owner ? b.ld32(r[15] + kSlotOwner) : 0);
    b.push_at(pc.push_y, b.ld16(r[15] + 4 + kSlotY));
    r[7] = b.ld16(r[15] + 8 + kSlotX);
    r[6] = kEffectCallback;
    r[5] = 0;
    r[4] = b.ld32(r[15] + 8 + kSlotOwnerTask);
}

// The pushed words dropped, the task kept; T = (task == 0).
bool allocated(FpuBody& b, const SpawnerPcs& pc) {
    u32* r = b.r;
    r[15] += 8;
    b.st32_at(pc.new_task, r[15] + kSlotNewTask, r[0]);
    b.regs.t = r[0] == 0;
    return r[0] != 0;
}

void keep_effect(FpuBody& b, const SpawnerPcs& pc) {
    u32* r = b.r;
    r[2] = b.ld32(r[0] + orvex::gen::task::kData);
    b.st32_at(pc.effect, r[15] + kSlotEffect, r[2]);
}

void animation_arguments(FpuBody& b, u32 animation) {
    b.r[4] = animation;
    b.r[5] = b.ld32(b.r[15] + kSlotEffect) + a029::kAnimRecord;
}

void descriptor_and_program(FpuBody& b, u32 flag, u32 program, const SpawnerPcs& pc) {
    u32* r = b.r;
    r[2] = b.ld32(r[15] + kSlotEffect);
    r[3] = b.ld32(b.ld32(r[15] + kSlotOwner) + actor::kDescriptor) & kOwnerBits;
    b.st32_at(pc.descriptor1, r[2] + actor::kDescriptor, r[3]);
    r[3] = b.ld32(r[2] + actor::kDescriptor) | flag;
    b.st32_at(pc.descriptor2, r[2] + actor::kDescriptor, r[3]);
    b.st32_at(pc.program, r[2] + a029::kEffectProgram, program);
}

void effect_state(FpuBody& b, u32 kind, const SpawnerPcs& pc) {
    u32* r = b.r;
    r[2] = b.ld32(r[15] + kSlotEffect);
    b.st16_at(pc.signal, r[2] + actor::kSignalF2, 0xffff);
    b.st16_at(pc.state, r[2] + a029::kEffectState, 0);
    b.st8_at(pc.kind, r[2] + a029::kCreationKind, kind);
    r[8] = r[2] + a029::kCreationOffset;
    r[5] = b.ld8(r[2] + a029::kCreationKind);
    r[4] = b.ld32(r[2] + actor::kDescriptor);
}

void add_arguments(FpuBody& b) {
    u32* r = b.r;
    r[6] = b.ld16(r[15] + kSlotCopyY);
    r[5] = b.ld16(r[15] + kSlotCopyX);
    r[4] = b.ld32(r[15] + kSlotNewTask);
}

struct Standard {
    u32 animation;
    bool indexed;
    u32 program;
    bool clears_variant;
    u32 allocated, animated, counted, added;
};

constexpr Standard standard(u32 self) {
    switch (self) {
    case 0x8c0c4ace: return {257, false, 0x8c12cc6a, false, 0x8c0c4b62, 0x8c0c4b80, 0x8c0c4bf6, 0x8c0c4c10};
    case 0x8c0c4c32: return {256, false, 0x8c12cc6c, false, 0x8c0c4cc0, 0x8c0c4ce0, 0x8c0c4d40, 0x8c0c4d60};
    case 0x8c0c5588: return {146, true, 0x8c12cc78, false, 0x8c0c5620, 0x8c0c5640, 0x8c0c56a0, 0x8c0c56c0};
    default: return {205, false, 0x8c12cc91, true, 0x8c0c5cd0, 0x8c0c5cf0, 0x8c0c5d50, 0x8c0c5d70};
    }
}

template <u32 kSelf>
u32 standard_spawner(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr Standard kMember = standard(kSelf);
    constexpr bool kExact = kSelf == 0x8c0c4ace;
    constexpr SpawnerPcs kPc = kExact ? kPcs4ace : uniform_pcs(kSelf);
    FpuBody b(regs, calls, memory, kSelf, kExact ? Cycles::exact : Cycles::rule);
    u32* r = b.r;
    b.enter();
    open_spawner(b, kPc);
    if (kMember.clears_variant) b.st8(b.ld32(r[15] + kSlotOwner) + a029::kVariantF7, 0);
    {
        const bool t1 = read_operand(b, kSlotCursor, kPc.cursor1);
        if (kExact) b.charge(read_cycles(t1, regs->t, 15));
    }
    b.st16_at(kPc.x, r[15] + kSlotX, r[1]);
    {
        const bool t1 = read_operand(b, kSlotCursor, kPc.cursor2);
        if (kExact) b.charge(read_cycles(t1, regs->t, 6));
    }
    b.st16_at(kPc.y, r[15] + kSlotY, r[1]);
    copy_offsets(b, kPc);
    allocation_arguments(b, true, kPc);
    if (kExact) b.charge(19);
    b.call(kAllocate, kMember.allocated);
    if (!allocated(b, kPc)) {
        if (kExact) b.charge(5);
    } else {
        if (kExact) b.charge(4);
        keep_effect(b, kPc);
        animation_arguments(b, kMember.animation);
        if (kMember.indexed) r[4] += b.ld8(r[15] + kSlotIndex) & 0xff;
        if (kExact) b.charge(9);
        b.call(kAnimate, kMember.animated);
        descriptor_and_program(b, kTiedFlag, kMember.program, kPc);
        effect_state(b, kStandardKind, kPc);
        if (kExact) b.charge(41);
        b.call(kCounter, kMember.counted);
        if (kExact) b.charge(2);
        b.fst_at(kPc.offset, 0, r[8]);
        if (kExact) b.charge(3);
        add_arguments(b);
        if (kExact) b.charge(7);
        b.call(kListAdd, kMember.added);
        r[0] = b.ld32(r[15] + kSlotNewTask);
    }
    close_spawner(b);
    if (kExact) b.charge(6);
    return b.rts();
}

// A stand-alone sprite effect: character 49's sprite object, the owner's facing byte.
template <u32 kSelf>
u32 sprite_spawner(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr u32 kProgram = kSelf == 0x8c0c5238 ? 0x8c12cc74 : 0x8c12cc76;
    constexpr SpawnerPcs kPc = uniform_pcs(kSelf);
    FpuBody b(regs, calls, memory, kSelf);
    u32* r = b.r;
    b.enter();
    open_spawner(b, kPc);
    read_operand(b, kSlotCursor, kPc.cursor1);
    b.st16_at(kPc.x, r[15] + kSlotX, r[1]);
    read_operand(b, kSlotCursor, kPc.cursor2);
    b.st16_at(kPc.y, r[15] + kSlotY, r[1]);
    copy_offsets(b, kPc);
    allocation_arguments(b, false, kPc);
    b.call(kAllocate, kSelf + 0x80);
    if (!allocated(b, kPc)) {
        r[0] = 0;
    } else {
        keep_effect(b, kPc);
        b.st16(r[2] + actor::kCharId, kSpriteCharacter);
        r[4] = kSpriteCharacter;
        b.call(kCharRecord, kSelf + 0x90);
        r[6] = r[0];
        r[5] = kSpriteDefinition;
        r[4] = b.ld32(r[15] + kSlotEffect) + a029::kSpriteObject;
        b.call(kSpriteInit, kSelf + 0xa0);
        animation_arguments(b, 4);  // both members: 4 + the slot byte
        r[4] += b.ld8(r[15] + kSlotIndex) & 0xff;
        b.call(kAnimate, kSelf + 0xb0);
        descriptor_and_program(b, kStandaloneFlag, kProgram, kPc);
        r[3] = b.ld8(b.ld32(r[15] + kSlotOwner) + actor::kFacing);
        b.st8(r[2] + actor::kFacing, r[3]);
        effect_state(b, kSpriteKind, kPc);
        b.call(kCounter, kSelf + 0x100);
        b.fst_at(kSelf, 0, r[8]);
        add_arguments(b);
        b.call(kListAdd, kSelf + 0x120);
        r[0] = b.ld32(r[15] + kSlotNewTask);
    }
    close_spawner(b);
    return b.rts();
}

}  // namespace

extern "C" {

uint32_t uni_a029_0c4ace_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    return standard_spawner<0x8c0c4ace>(regs, calls, memory);
}
uint32_t uni_a029_0c4c32_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    return standard_spawner<0x8c0c4c32>(regs, calls, memory);
}
uint32_t uni_a029_0c5588_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    return standard_spawner<0x8c0c5588>(regs, calls, memory);
}
uint32_t uni_a029_0c5c38_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    return standard_spawner<0x8c0c5c38>(regs, calls, memory);
}
uint32_t uni_a029_0c5238_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    return sprite_spawner<0x8c0c5238>(regs, calls, memory);
}
uint32_t uni_a029_0c53e0_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    return sprite_spawner<0x8c0c53e0>(regs, calls, memory);
}

// Its translated function is split at the argument fetch into inner rows; each store carries
// the address of the row its block lies in.
uint32_t uni_a029_0c56f4_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory) {
    constexpr u32 kFirstCursorRow = 0x8c0c571e, kFirstValueRow = 0x8c0c5734, kSecondCursorRow = 0x8c0c574c,
                  kSecondValueRow = 0x8c0c5762, kOffsetRow = 0x8c0c5820;
    constexpr SpawnerPcs kPc = uniform_pcs(kSecondValueRow);
    FpuBody b(regs, calls, memory, 0x8c0c56f4);
    u32* r = b.r;
    b.enter();
    open_spawner(b, uniform_pcs(0x8c0c56f4));
    r[0] = b.ld32(r[15] + kSlotCursor);
    r[0] += (r[0] & 3) == 2 ? 2 : 4;
    b.st32_at(kFirstCursorRow, r[15] + kSlotCursor, r[0]);
    regs->t = (r[0] & 3) == 2;
    r[0] = regs->t ? b.ld32(r[15] + kSlotCursor) - 2 : r[0] - 4;
    r[1] = b.ld16(r[0]);
    b.st16_at(kFirstValueRow, r[15] + kSlotX, r[1]);
    r[0] = b.ld32(r[15] + kSlotCursor);
    r[0] = (r[0] & 3) == 2 ? b.ld32(r[15] + kSlotCursor) + 2 : r[0] + 4;
    b.st32_at(kSecondCursorRow, r[15] + kSlotCursor, r[0]);
    regs->t = (r[0] & 3) == 2;
    r[0] = regs->t ? b.ld32(r[15] + kSlotCursor) - 2 : r[0] - 4;
    r[1] = b.ld16(r[0]);
    b.st16_at(kSecondValueRow, r[15] + kSlotY, r[1]);
    copy_offsets(b, kPc);
    allocation_arguments(b, true, kPc);
    b.call(kAllocate, 0x8c0c5790);
    if (!allocated(b, kPc)) {
        r[0] = 0;
    } else {
        keep_effect(b, kPc);
        animation_arguments(b, 208);
        b.call(kAnimate, 0x8c0c57b0);
        descriptor_and_program(b, kTiedFlag, 0x8c12cc7a, kPc);
        effect_state(b, kStandardKind, kPc);
        b.call(kCounter, 0x8c0c5820);
        b.fst_at(kOffsetRow, 0, r[8]);
        add_arguments(b);
        b.call(kListAdd, 0x8c0c5840);
        r[0] = b.ld32(r[15] + kSlotNewTask);
    }
    close_spawner(b);
    return b.rts();
}

}  // extern "C"
