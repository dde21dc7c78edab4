#pragma once

// Steps the a029 effect spawners share: their frame (pr and r8 saved, then 32 bytes), the two
// offset operands, the effect allocation and the fields every new effect actor gets. Each
// store carries the pc its member names, else the member's own address.

#include "gen/guest.h"
#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/tavun_part_11/a029_operand.h"

namespace orvex::gen::a029 {

// --- the spawner frame (offsets from the lowered r15) ----------------------------------------
inline constexpr u32 kSpawnerFrame = 32;
inline constexpr u32 kSavedR8 = 36;
inline constexpr u32 kSavedPr = 32;
inline constexpr u32 kSlotIndex = 31;   // u8: low byte of r4
inline constexpr u32 kSlotOwnerTask = 24;
inline constexpr u32 kSlotCursor = 20;
inline constexpr u32 kSlotNewTask = 16;
inline constexpr u32 kSlotOwner = 12;   // owner ActorRecord
inline constexpr u32 kSlotEffect = 8;   // new ActorRecord
inline constexpr u32 kSlotX = 6;        // i16
inline constexpr u32 kSlotY = 4;        // i16
inline constexpr u32 kSlotCopyX = 2;    // i16
inline constexpr u32 kSlotCopyY = 0;    // i16

// --- what the spawners pass and write ----------------------------------------------------
inline constexpr u32 kEffectCallback = 0x8c0c6056;
inline constexpr u32 kAllocate = 0x8c0b16d4;     // r4 owner task, r5 bits, r6 callback, r7 x
inline constexpr u32 kSpriteInit = 0x8c0939b0;   // r4 sprite object, r5 definition, r6 record
inline constexpr u32 kSpriteDefinition = 0x8c12afec;
inline constexpr u32 kSpriteCharacter = 49;
inline constexpr u32 kOwnerBits = 0x3f;          // side and team slot of the owner
inline constexpr u32 kTiedFlag = 0x1000;
inline constexpr u32 kStandaloneFlag = 0x10000;
inline constexpr u32 kStandardKind = 9;
inline constexpr u32 kSpriteKind = 10;
inline constexpr u16 kNoSignal = 0xffff;

// Store pcs of one spawner.
struct SpawnerPcs {
    u32 r8, pr, index, owner_task, cursor, owner;
    u32 cursor1, x, cursor2, y, copy_x, copy_y;
    u32 push_owner, push_y, new_task, effect;
    u32 descriptor1, descriptor2, program, signal, state, kind, offset;
};
constexpr SpawnerPcs uniform_pcs(u32 pc) {
    return {pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc,
            pc, pc, pc, pc, pc, pc, pc, pc, pc, pc, pc};
}

// r8 and pr pushed, the frame opened with the index byte, r5 and r6, then the owner actor.
inline void open_spawner(Fn& f, const SpawnerPcs& pc) {
    u32* r = f.r;
    f.push_at(pc.r8, r[8]);
    f.push_at(pc.pr, f.c.pr);
    r[15] -= kSpawnerFrame;
    f.st8_at(pc.index, r[15] + kSlotIndex, r[4]);
    f.st32_at(pc.owner_task, r[15] + kSlotOwnerTask, r[5]);
    f.st32_at(pc.cursor, r[15] + kSlotCursor, r[6]);
    r[2] = f.ld32(r[15] + kSlotOwnerTask);
    r[3] = f.ld32(r[2] + actor_context::kTaskData);
    f.st32_at(pc.owner, r[15] + kSlotOwner, r[3]);
}

// The frame closed, pr and r8 restored.
inline void close_spawner(Fn& f) {
    f.r[15] += kSpawnerFrame;
    f.c.pr = f.pop();
    f.r[8] = f.pop();
}

// x and y read and stored, then their copies.
inline void read_offsets(Fn& f, const SpawnerPcs& pc) {
    u32* r = f.r;
    read_operand(f, kSlotCursor, pc.cursor1);
    f.st16_at(pc.x, r[15] + kSlotX, r[1]);
    read_operand(f, kSlotCursor, pc.cursor2);
    f.st16_at(pc.y, r[15] + kSlotY, r[1]);
    f.st16_at(pc.copy_x, r[15] + kSlotCopyX, f.ld16(r[15] + kSlotX));
    f.st16_at(pc.copy_y, r[15] + kSlotCopyY, f.ld16(r[15] + kSlotY));
}

// Where a handler that places its effect itself keeps the cursor, the offsets and their copies.
struct OffsetSlots {
    u32 cursor, x, y, copy_x, copy_y;
};

// x and y read into their slots, then copied; stores carry the function's own address.
inline void read_offsets_into(Fn& f, const OffsetSlots& s) {
    u32* r = f.r;
    read_operand(f, s.cursor);
    f.st16(r[15] + s.x, r[1]);
    read_operand(f, s.cursor);
    f.st16(r[15] + s.y, r[1]);
    f.st16(r[15] + s.copy_x, f.ld16(r[15] + s.x));
    f.st16(r[15] + s.copy_y, f.ld16(r[15] + s.y));
}

// The actor-relative position's arguments: r4 = the owner actor kept at `owner`, r5 and r6 the
// offsets' slots, which it turns into the absolute point.
inline void position_arguments(Fn& f, u32 owner, const OffsetSlots& s) {
    u32* r = f.r;
    r[4] = f.ld32(r[15] + owner);
    r[5] = r[15] + s.x;
    r[6] = r[15] + s.y;
}

// Pushes the owner actor (0 for a stand-alone effect) and y, and sets the allocation's
// registers: r4 the owner task, r5 0, r6 the effect callback, r7 x.
inline void allocation_arguments(Fn& f, bool with_owner, const SpawnerPcs& pc) {
    u32* r = f.r;
    f.push_at(pc.push_owner, with_owner ? f.ld32(r[15] + kSlotOwner) : 0);
    f.push_at(pc.push_y, f.ld16(r[15] + 4 + kSlotY));
    r[7] = f.ld16(r[15] + 8 + kSlotX);
    r[6] = kEffectCallback;
    r[5] = 0;
    r[4] = f.ld32(r[15] + 8 + kSlotOwnerTask);
}

// After the allocation: the two pushed words dropped, the task kept; T = (task == 0).
inline bool allocated(Fn& f, const SpawnerPcs& pc) {
    u32* r = f.r;
    r[15] += 8;
    f.st32_at(pc.new_task, r[15] + kSlotNewTask, r[0]);
    f.c.t = r[0] == 0;
    return r[0] != 0;
}

// r2 = the new effect actor, stored in the frame.
inline void keep_effect(Fn& f, const SpawnerPcs& pc) {
    u32* r = f.r;
    r[2] = f.ld32(r[0] + actor_context::kTaskData);
    f.st32_at(pc.effect, r[15] + kSlotEffect, r[2]);
}

// r4 = the animation, r5 = the new actor's animation record.
inline void animation_arguments(Fn& f, u32 animation) {
    f.r[4] = animation;
    f.r[5] = f.ld32(f.r[15] + kSlotEffect) + kAnimRecord;
}

// The new actor's descriptor (the owner's side and slot bits, then `flag`) and program.
inline void descriptor_and_program(Fn& f, u32 flag, u32 program, const SpawnerPcs& pc) {
    u32* r = f.r;
    r[2] = f.ld32(r[15] + kSlotEffect);
    r[3] = f.ld32(f.ld32(r[15] + kSlotOwner) + actor::kDescriptor) & kOwnerBits;
    f.st32_at(pc.descriptor1, r[2] + actor::kDescriptor, r[3]);
    r[3] = f.ld32(r[2] + actor::kDescriptor) | flag;
    f.st32_at(pc.descriptor2, r[2] + actor::kDescriptor, r[3]);
    f.st32_at(pc.program, r[2] + kEffectProgram, program);
}

// No signal, a live effect_state, the creation kind; then the creation counter's arguments:
// r8 = the actor + 4 (where fr0 goes), r4 = its descriptor, r5 = the kind read back.
inline void effect_state(Fn& f, u32 kind, const SpawnerPcs& pc) {
    u32* r = f.r;
    r[2] = f.ld32(r[15] + kSlotEffect);
    f.st16_at(pc.signal, r[2] + actor::kSignalF2, kNoSignal);
    f.st16_at(pc.state, r[2] + kEffectState, 0);
    f.st8_at(pc.kind, r[2] + kCreationKind, kind);
    r[8] = r[2] + kCreationOffset;
    r[5] = f.ld8(r[2] + kCreationKind);
    r[4] = f.ld32(r[2] + actor::kDescriptor);
}

// The actor-list add's arguments: the new task and the copies of x and y.
inline void add_arguments(Fn& f) {
    u32* r = f.r;
    r[6] = f.ld16(r[15] + kSlotCopyY);
    r[5] = f.ld16(r[15] + kSlotCopyX);
    r[4] = f.ld32(r[15] + kSlotNewTask);
}

}  // namespace orvex::gen::a029
