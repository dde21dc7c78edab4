#pragma once

// The actor status bits: the ActorRecord fields of the status machinery, the StatusEntry layout
// and the three routine tables.

#include "runtime/memory.h"

namespace orvex::gen::status_bits {

// ActorRecord fields.
inline constexpr u32 kDescriptor = 0xdc;
inline constexpr u32 kStatusBits = 0xf8;       // u32: bit i, status i active
inline constexpr u32 kStatusFlagsFc = 0xfc;    // u8: per-frame status flags
inline constexpr u32 kStatusEntries = 0x100;   // 32 StatusEntry of 8 bytes
inline constexpr u32 kStateFlags270 = 0x270;   // u32: pause fields
inline constexpr u32 kPaletteRequests = 0x28c;  // u16[3]
inline constexpr u32 kDrawRecords = 0x29c;     // 3 records of 40 bytes
inline constexpr u32 kDrawRecordSize = 40;
inline constexpr u32 kStateFlags48c = 0x48c;
inline constexpr u32 kActionFlags494 = 0x494;
inline constexpr u32 kActionFlags498 = 0x498;
inline constexpr u32 kActionFlags49c = 0x49c;
inline constexpr u32 kFighterState4f0 = 0x4f0;  // u8: bit 7, no longer in its team

// StatusEntry fields.
inline constexpr u32 kEntrySize = 8;
inline constexpr u32 kConditions = 0, kReasons = 2, kTimer = 4, kCounter = 6;
constexpr u32 entry(u32 actor, u32 bit) { return actor + kStatusEntries + kEntrySize * bit; }

// Routine tables, slot i for bit i.
inline constexpr u32 kStartTable = 0x8c131aa8;
inline constexpr u32 kStepTable = 0x8c131b28;
inline constexpr u32 kEndTable = 0x8c131ba8;

inline constexpr u32 kFightFlags = 0x8c35bf24;  // u32: bits 0x10100 end statuses

}  // namespace orvex::gen::status_bits
