#pragma once

// The debug console's keyboard consoles: four records that bind a keyboard on a peripheral port
// to a ring of key events with auto-repeat, their rings and the program's tables they index.

#include "runtime/memory.h"

namespace orvex::gen::keyboard_console {

inline constexpr u32 kRecords = 0x8c13dbec;  // four KeyboardConsoleRecords
inline constexpr u32 kRecordSize = 44;
inline constexpr u32 kRecordCount = 4;
inline constexpr u32 kRings = 0x8c13dc9c;  // four rings of 16 u16 entries
inline constexpr u32 kRingBytes = 32;
inline constexpr u32 kUnitSlots = 0x8c10a52c;   // i32 per unit: record index, negative = none
inline constexpr u32 kPorts = 0x8c10a58c;       // four u32 peripheral numbers
inline constexpr u32 kDefaultKeymap = 0x8c118bac;  // plain table, then shifted table

// KeyboardConsoleRecord.
inline constexpr u32 kInUse = 0;        // u8
inline constexpr u32 kConnected = 1;    // u8
inline constexpr u32 kRepeatRate = 2;   // u8
inline constexpr u32 kRepeatDelay = 3;  // u8
inline constexpr u32 kRepeatCount = 4;  // u8
inline constexpr u32 kHoldCount = 5;    // u8
inline constexpr u32 kRepeating = 6;    // u8
inline constexpr u32 kLastKey = 7;      // u8
inline constexpr u32 kUnitId = 16;
inline constexpr u32 kKeyHead = 20;
inline constexpr u32 kKeyTail = 24;
inline constexpr u32 kKeyRing = 28;
inline constexpr u32 kKeyRingSize = 32;
inline constexpr u32 kInputRecord = 36;
inline constexpr u32 kKeymapPair = 40;

// Open defaults.
inline constexpr u32 kOpenRepeatRate = 2;
inline constexpr u32 kOpenRepeatDelay = 10;
inline constexpr u32 kOpenRingSize = 16;
inline constexpr u32 kOpenLastKey = 255;

// The keyboard's input record: modifier bits at +0, held key codes at +2 to +7.
inline constexpr u32 kInputModifiers = 0;
inline constexpr u32 kInputLastKeySlot = 7;
inline constexpr u32 kKeySlots = 6;
inline constexpr u32 kShiftBit = 0x20;  // of the event's modifier byte

}  // namespace orvex::gen::keyboard_console
