#pragma once

// The a029 effect requests: the ActorRecord fields of the deferred queue and of effect actors,
// the handler tables the dispatcher selects from, the actor list and the global effect
// bookkeeping.

#include "gen/records/actor.h"

namespace orvex::gen::a029 {

// --- request word ---------------------------------------------------------------------------
inline constexpr u32 kFlagged = 0x100;   // handler from the flagged table
inline constexpr u32 kBusy = 0x800;      // target busy while a common-table handler runs
inline constexpr u32 kDeferred = 0x1000; // queue the request in the target instead
inline constexpr u32 kHighPart = 0xff00;
inline constexpr u32 kCharacterFirst = 224;  // low bytes from here: the character's table
inline constexpr u32 kCommonCount = 96;      // common-table entries

// --- handler tables (program image) ------------------------------------------------------
inline constexpr u32 kFlaggedTable = 0x8c12ca70;     // u32 per low byte
inline constexpr u32 kCommonTable = 0x8c12cae8;      // u32[96]
inline constexpr u32 kCharacterTables = 0x8c12ec94;  // u32 per character id: u32[32] table
inline constexpr u32 kEffectOpTable = 0x8c12ca1c;    // u32 per effect-program opcode

// --- ActorRecord fields ------------------------------------------------------------------
inline constexpr u32 kCreationOffset = 0x04;  // f32
inline constexpr u32 kCreationKind = 0x08;    // u8
inline constexpr u32 kSpriteObject = 0x9c;
inline constexpr u32 kVariantF7 = actor::kScriptByteF7;  // u8
inline constexpr u32 kAnimRecord = actor::kAnimationState;  // +0x268
inline constexpr u32 kFlags59c = actor::kA029Queue;  // u8: bit 0 pending, bit 2 busy
inline constexpr u32 kWord5a0 = 0x5a0;        // u32: -1 after a reset or replay
inline constexpr u32 kWord5a4 = 0x5a4;        // u32
inline constexpr u32 kQueueCount = 0x5a8;     // u8: 0 to 3
inline constexpr u32 kQueue = 0x5ac;          // 4 x A029DeferredEntry
inline constexpr u32 kEffectTask = actor::kObjectTask;  // u32 +0x5dc
inline constexpr u32 kEffectState = actor::kPairFlags5e0;  // u16: bit 15, end the effect
inline constexpr u32 kEffectProgram = 0x5e8;  // u32: cursor of the effect program
inline constexpr u32 kOffsetX = actor::kPlacementDx;  // i16 +0x5ec
inline constexpr u32 kOffsetY = actor::kPlacementDy;  // i16 +0x5ee
inline constexpr u32 kParam = 0x60a;          // u16: request word that created the actor

inline constexpr u32 kFlagPending = 0x01;
inline constexpr u32 kFlagBusy = 0x04;
inline constexpr u32 kResetKeeps = 0x18;      // flag bits 3 and 4 survive a queue reset
inline constexpr u32 kFlagBit1 = 0x02;
inline constexpr u32 kEndEffect = 0x8000;     // effect_state
inline constexpr u32 kPlainDeleteClasses = 0x73000;  // descriptor: end through the task delete

// A029DeferredEntry: 12 bytes.
inline constexpr u32 kEntrySize = 12;
inline constexpr u32 kEntryCount = 4;  // the reset touches four, the enqueue fills three
inline constexpr u32 kQueueLimit = 3;
inline constexpr u32 kEntryRequest = 0x0;  // u16
inline constexpr u32 kEntryTarget = 0x4;   // u32
inline constexpr u32 kEntryFirst = 0x8;    // u16
inline constexpr u32 kEntrySecond = 0xa;   // u16
inline constexpr u32 kEmptyRequest = 0x00ff;

// --- actor list and global bookkeeping -------------------------------------------------------
inline constexpr u32 kListCount = 0x8c35bd60;  // u8
inline constexpr u32 kList = 0x8c35bd64;       // u32[32] ActorRecord
inline constexpr u32 kListCapacity = 32;
inline constexpr u32 kGlobalFlags = 0x8c27d388;  // u8
inline constexpr u32 kGlobalLevel = 0x8c27d38c;  // f32
inline constexpr u32 kSideBytes = 0x8c35bde4;    // u8[4]
inline constexpr u32 kBackdropActive = 0x8c35bde8;  // u8
inline constexpr u32 kSideRecords = 0x8c35bdec;  // A029SideRecord[4]
inline constexpr u32 kSideRecordSize = 36;
inline constexpr u32 kSideCount = 4;
// A029SideRecord fields the reset writes.
inline constexpr u32 kSideState0 = 0x00;   // u8
inline constexpr u32 kSideLevel = 0x04;    // f32
inline constexpr u32 kSideState8 = 0x08;   // u8
inline constexpr u32 kSideWord14 = 0x14;
inline constexpr u32 kSideWord18 = 0x18;
inline constexpr u32 kSideTask = 0x1c;     // u32: the side's current effect task
inline constexpr u32 kSideWord20 = 0x20;

constexpr u32 side_record(u32 side) { return kSideRecords + kSideRecordSize * side; }

// --- effect program operations ---------------------------------------------------------------
inline constexpr u32 kCountdown266 = 0x266;          // i16: wait counter of the program
inline constexpr u32 kEffectBusyMask = 0x49200;      // state_flags_270: a waiting op stays
inline constexpr u32 kOwnerActionFlag = 0x20;        // action_flags_498 bit the owner wait reads
inline constexpr u32 kStepStay = 0x80;               // step code: same op again next frame
inline constexpr u32 kSpawnAnim274 = 0x274;          // u8: animation of the effects an emitter spawns
inline constexpr u32 kLayer298 = 0x298;              // u8
inline constexpr u32 kOwnerState292 = 0x292;         // u16: an emitter runs while it is byte_f7 + 1
inline constexpr u32 kSideTracked14 = kSideWord14;   // u32: the side's tracked effect task
inline constexpr u32 kSideTracked20 = kSideWord20;   // u32: the task of the side's emitter
inline constexpr u32 kVariant27e = 0x27e;           // u8: bits 4-6 pick a spawner's variant
inline constexpr u32 kSideEvent0c = 0x0c;            // u32: event word for the deferred event
inline constexpr u32 kSideEvent10 = 0x10;            // u32: event word for the deferred event

}  // namespace orvex::gen::a029
