#pragma once

// AfterimageRecord: the 468-byte work record of a fighter's afterimage task, with its ring of 37
// trail snapshots; and where each fighter's afterimage task is held.

#include "gen/records/player.h"
#include "runtime/memory.h"

namespace orvex::gen::afterimage {

// PlayerRecord.afterimage_task: u32[3], the TaskRecord of each team slot's afterimage task.
inline constexpr u32 kTaskWord = player::kSlotRecord;
constexpr u32 task_word(u32 side, u32 slot) { return player::record(side) + kTaskWord + 4 * slot; }

// The afterimage task.
inline constexpr u32 kHandler = 0x8c0b6e54;
inline constexpr u32 kTaskName = 0x8c111640;
inline constexpr u32 kTaskList = 53;
inline constexpr u32 kRecordSize = 468;

// AfterimageRecord.
inline constexpr u32 kDescriptor = 0x00;     // u32: the fighter's descriptor
inline constexpr u32 kMode = 0x04;           // u16: object kind 0-4, others spawn nothing
inline constexpr u32 kLifetime = 0x06;       // u16: copied into each object's +0x266
inline constexpr u32 kSpawnTimer = 0x08;     // u16: spawn on 0
inline constexpr u32 kSpawnInterval = 0x0a;  // u16
inline constexpr u32 kTrailCount = 0x0c;     // u16: frames recorded, wraps
inline constexpr u32 kCellMode = 0x0e;       // u16: 0, 1 or 2
inline constexpr u32 kFlags = 0x10;          // u8
inline constexpr u32 kTrailIndex = 0x12;     // u16: the entry written next, 0-36
inline constexpr u32 kSpawnCount = 0x14;     // u16
inline constexpr u32 kTrail = 0x18;          // TrailEntry[37]
inline constexpr u32 kTrailLength = 37;

inline constexpr u32 kHold = 0x01;       // flags: the objects end themselves
inline constexpr u32 kCopyBoxes = 0x02;  // flags: objects take the fighter's boxes

// TrailEntry, 12 bytes.
inline constexpr u32 kEntrySize = 12;
inline constexpr u32 kEntryStateFlags = 0;  // u32: state_flags_270
inline constexpr u32 kEntryX = 4;           // i16
inline constexpr u32 kEntryY = 6;           // i16
inline constexpr u32 kEntryAnimation = 8;   // u16: the animation number at +0x274
inline constexpr u32 kEntryFacing = 10;     // u8

static_assert(kTrail + kEntrySize * kTrailLength == kRecordSize);

}  // namespace orvex::gen::afterimage

namespace orvex::gen::afterimage {

// The afterimage objects: tasks in list 54 whose work record is a full ActorRecord.
inline constexpr u32 kObjectName = 0x8c11164c;
inline constexpr u32 kObjectList = 54;
inline constexpr u32 kObjectSize = 1548;
inline constexpr u32 kObjectClass = 0x100000;  // descriptor and +0xe4 class bit
inline constexpr u32 kModeCount = 5;
inline constexpr u32 kTrailFollowerMode = 4;   // spawns only while spawn_count is below 2
inline constexpr u32 kTrailFollowerLimit = 2;

// action_flags_498 and state_flags_270 bits the task reads.
inline constexpr u32 kSpawnFlag = 0x200;          // action_flags_498: spawning allowed
inline constexpr u32 kHoldClearFlag = 0x20000000;  // action_flags_498: spawning; hold cleared
inline constexpr u32 kPausedFlags = 0x3000;        // state_flags_270

// ActorRecord fields of an object beyond the shared header's.
inline constexpr u32 kDrawOrder = 0x04;         // f32
inline constexpr u32 kCreationSelector = 0x08;  // u8
inline constexpr u32 kLifetime266 = 0x266;      // i16
inline constexpr u32 kAnimationBytes = 0x27e;   // 10 bytes of the animation state
inline constexpr u32 kAnimationNumber = 0x274;  // u16
inline constexpr u32 kLayerIndex298 = 0x298;    // u8
inline constexpr u32 kTrailCursor = 0x608;      // i16

}  // namespace orvex::gen::afterimage
