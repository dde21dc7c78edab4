#pragma once

// `PeripheralCondition`: the 52-byte condition record of one peripheral unit, as the controller
// condition routines fill it. The kernel's 24 records at kernel::kPeripheralRecords have the same
// layout under the names kPerCaps2 (caps_copy), kPerCaps, kPerButtons, kPerButtonsNot,
// kPerPressed, kPerReleased, kPerTriggerR (trigger_0), kPerTriggerL (trigger_1), kPerStick1X
// (axis_0), kPerName (unit_info), kPerZero (reserved_word), kPerPrevious and kPerDevice
// (port_record).

#include "runtime/memory.h"

namespace orvex::gen::peripheral_condition {

inline constexpr u32 kCapsCopy = 0;
inline constexpr u32 kCaps = 4;
inline constexpr u32 kButtons = 8;
inline constexpr u32 kButtonsInverse = 12;
inline constexpr u32 kPressed = 16;
inline constexpr u32 kReleased = 20;
inline constexpr u32 kTrigger0 = 24;  // u16
inline constexpr u32 kTrigger1 = 26;  // u16
inline constexpr u32 kAxis0 = 28;     // s16, then axis_1 to axis_3 every 2 bytes
inline constexpr u32 kUnitInfo = 36;
inline constexpr u32 kReservedWord = 40;
inline constexpr u32 kPreviousButtons = 44;
inline constexpr u32 kPortRecord = 48;
inline constexpr u32 kSize = 52;

// What the reset alone stores in `unit_info`.
inline constexpr u32 kNoUnitInfo = 0x8c10aa88;

// Globals of the guest program.
inline constexpr u32 kButtonLogic = 0x8c13514c;  // 0: held = 1
inline constexpr u32 kTriggerOnLevel = 0x8c135150;   // u8
inline constexpr u32 kTriggerOffLevel = 0x8c135151;  // u8
inline constexpr u32 kTrigger1Latch = 0x8c146208;    // u8[24], condition byte 3
inline constexpr u32 kTrigger0Latch = 0x8c146220;    // u8[24], condition byte 2
inline constexpr u32 kInputCallbackSlot = 0x8c10aa94;

}  // namespace orvex::gen::peripheral_condition
