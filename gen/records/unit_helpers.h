#pragma once

// Records of the peripheral helpers for units with a display (function 4) or function 0x100:
// the display buffers and the per-unit query records.

#include "runtime/memory.h"

namespace orvex::gen::unit_helpers {

// Port record fields read here (the record of unit u comes from fn_8c03b544).
inline constexpr u32 kFunctionBits = 0;
inline constexpr u32 kLookupByte = 18;  // +18, and +19 for units 2, 8, 14 and 20

inline constexpr u32 kDisplayBits = 14;  // functions 2, 4 and 8
inline constexpr u32 kDisplayFunction = 4;
inline constexpr u32 kFunction100 = 0x100;

// 192-byte display images: buffer slot of unit u at kDisplaySlots + u.
inline constexpr u32 kDisplayBuffers = 0x8c15b810;
inline constexpr u32 kDisplaySlots = 0x8c10d4f0;
inline constexpr u32 kImageBytes = 192;
inline constexpr u32 kImageWords = 48;
inline constexpr u32 kPictureBytes = 1536;  // 32 rows of 48 one-byte pixels

// Tables of the two look-ups: the other unit's number, then the result bytes.
inline constexpr u32 kFirstLookupUnits = 0x8c10d508, kFirstLookupBytes = 0x8c10d4e0;
inline constexpr u32 kSecondLookupUnits = 0x8c10d54c, kSecondLookupBytes = 0x8c10d564;

// The default condition entry of function 0x100.
inline constexpr u32 kDefaultCondition = 0x8c10d4a4;

// `UnitQueryRecord`: 28 bytes per unit.
namespace query {
inline constexpr u32 kRecords = 0x8c15c250;
inline constexpr u32 kSize = 28;
inline constexpr u32 kBusy = 0;
inline constexpr u32 kReport = 4;      // address of the report buffer of fn_8c05a5de
inline constexpr u32 kArgument = 8;
inline constexpr u32 kRoutine = 12;    // called by fn_8c05a5de
inline constexpr u32 kRepeatRoutine = 16;  // called by fn_8c05a612
inline constexpr u32 kQueryNumber = 20;
inline constexpr u32 kQueryCount = 24;  // u8
inline constexpr u32 kSecondByte = 25;  // u8
}  // namespace query

}  // namespace orvex::gen::unit_helpers
