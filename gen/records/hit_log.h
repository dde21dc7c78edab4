#pragma once

// hit_log: per side, the sixteen newest hits the combat code applied, with the highest chain
// number and the running chain total.

#include "runtime/memory.h"

namespace orvex::gen::hit_log {

inline constexpr u32 kRecords = 0x8c35ab80;  // HitLogRecord[4]
inline constexpr u32 kRecordSize = 230;
inline constexpr u32 kSides = 4;
constexpr u32 record_of(u32 side) { return kRecords + kRecordSize * side; }

// HitLogRecord.
inline constexpr u32 kCount = 0;         // s16: entries, 0-16
inline constexpr u32 kHighestChain = 2;  // s16
inline constexpr u32 kChainTotal = 4;    // s16
inline constexpr u32 kEntries = 6;       // HitLogEntry[16], oldest first
inline constexpr u32 kEntryCount = 16;

// HitLogEntry, 14 bytes.
inline constexpr u32 kEntrySize = 14;
inline constexpr u32 kAmount = 0;   // s16
inline constexpr u32 kValue2 = 2;   // s16
inline constexpr u32 kChain = 4;    // s16
inline constexpr u32 kByte6 = 6;    // u8
inline constexpr u32 kByte7 = 7;    // u8
inline constexpr u32 kKind = 8;     // u8: line colour
inline constexpr u32 kStun = 10;    // s16
inline constexpr u32 kGuard = 12;   // s16

// The display's program-image data.
inline constexpr u32 kColumns = 0x8c111988;       // u32[2]: text column of sides 0 and 1
inline constexpr u32 kHeaderFormat = 0x8c111990;  // two values
inline constexpr u32 kEntryFormat = 0x8c11199c;   // five values
inline constexpr u32 kHeaderRow = 14;

}  // namespace orvex::gen::hit_log
