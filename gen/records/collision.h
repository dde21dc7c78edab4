#pragma once

// The collision module's tables in guest RAM and the handler tables of the program image.

#include "runtime/memory.h"

namespace orvex::gen::collision {

// contact_candidates: 64 entries of {u32 ActorRecord, u32 descriptor copied at registration}.
inline constexpr u32 kCandidates = 0x8c35a79c;
inline constexpr u32 kCandidateDescriptors = kCandidates + 4;
inline constexpr u32 kCandidateSize = 8;
inline constexpr u32 kCandidateCapacity = 64;
inline constexpr u32 kCandidateCount = 0x8c35a99c;  // u16

// Offsets from the box block (ActorRecord +0x314), as the routines handed it address them.
inline constexpr u32 kBlockLock39a = 0x86;
inline constexpr u32 kBlockLock39c = 0x88;
inline constexpr u32 kBlockBoxMask = 0x8a;
inline constexpr u32 kBlockBoxSelect = 0x8d;
inline constexpr u32 kBlockFlags = 0x90;

// Box mode handlers: 4 routine addresses each, picked by active_box_mask >> 6 and by
// (box_select_3a1 >> 2) & 3.
inline constexpr u32 kBoxModeHandlers39e = 0x8c12c214;
inline constexpr u32 kBoxModeHandlers3a1 = 0x8c12c224;

// State bits of ActorRecord.state_flags_270 read here.
inline constexpr u32 kLockPauseBits = 0xdb600;
inline constexpr u32 kBoxModeEnable = 0x20;

}  // namespace orvex::gen::collision
