#pragma once

// Debug-interface objects: the fields of a widget record that the class routines beside the
// graphics code touch, and the class tables they install.

#include "runtime/memory.h"

namespace orvex::gen::debug_ui {

// Object record.
inline constexpr u32 kClass = 20;        // guest address of the object's class table
inline constexpr u32 kTarget = 76;       // the object that receives the event
inline constexpr u32 kEventValue = 92;   // passed with the event
inline constexpr u32 kArmed = 108;       // one-shot flag, 1 when armed
inline constexpr u32 kTargetValue = 212;  // of the target: passed with the event

// Class table.
inline constexpr u32 kEventMethod = 152;        // guest address of the method
inline constexpr u32 kEventMethodOffset = 156;  // added to the object's address for its r4

// Event record.
inline constexpr u32 kEventFlags = 8;
inline constexpr u32 kEventKindBit = 4;

// Class tables of the program image.
inline constexpr u32 kClassTableA = 0x8c10e828;
inline constexpr u32 kClassTableB = 0x8c10ee18;
inline constexpr u32 kClassTableC = 0x8c10ed78;

// Debug heap and base steps.
inline constexpr u32 kHeapAllocate = 0x8c01b82c;  // r4 = byte count, r0 = block
inline constexpr u32 kHeapRelease = 0x8c01647e;   // block at r4
inline constexpr u32 kBaseTeardown = 0x8c02d7d4;
inline constexpr u32 kBaseSetupA = 0x8c019d88;
inline constexpr u32 kBaseSetupB = 0x8c02d76e;
inline constexpr u32 kWidgetBaseSetup = 0x8c02d798;  // also clears the one-shot flag
inline constexpr u32 kBaseSetupC = 0x8c01742a;

}  // namespace orvex::gen::debug_ui
