#pragma once

// DebugUiObject: the head every debug UI object starts with (a type tag of 20 bytes and the
// address of its DebugUiClassTable), and the three small classes beside the graphics code:
// DebugUiPtrList (a growable list of words), DebugUiRing (a queue of equal-sized elements) and
// DebugUiCommandTable (commands by name, with the words of the line being executed). A class
// table's entry 0 {routine, adjustment} is the deleting destructor (r4 = object + adjustment,
// r5 = release flag).

#include "runtime/memory.h"

namespace orvex::gen::debug_ui_objects {

// DebugUiObject
inline constexpr u32 kTypeId = 0;     // 0 destroyed, 1 plain, 2 list, 3 ring, 8 command table
inline constexpr u32 kTypeName = 4;   // 16 bytes
inline constexpr u32 kClassTable = 20;
inline constexpr u32 kTypeNameBytes = 16;
inline constexpr u32 kTypePlain = 1, kTypeDestroyed = 0, kTypeList = 2, kTypeRing = 3, kTypeCommands = 8;

// Type name texts and class tables of the program image.
inline constexpr u32 kNamePlain = 0x8c10a138;
inline constexpr u32 kNameDestroyed = 0x8c10a140;
inline constexpr u32 kNameList = 0x8c10a14c;
inline constexpr u32 kNameRing = 0x8c10a154;
inline constexpr u32 kNameCommands = 0x8c10a16c;
inline constexpr u32 kClassPlain = 0x8c10e270;
inline constexpr u32 kClassList = 0x8c10e278;
inline constexpr u32 kClassRing = 0x8c10e280;
inline constexpr u32 kClassCommands = 0x8c10e288;
inline constexpr u32 kEntryRoutine = 0, kEntryAdjustment = 4;

// DebugUiPtrList (36 bytes)
inline constexpr u32 kListBytes = 36;
inline constexpr u32 kCapacity = 24;
inline constexpr u32 kElements = 28;
inline constexpr u32 kCount = 32;
inline constexpr u32 kInitialCapacity = 16;

// DebugUiRing (48 bytes)
inline constexpr u32 kRingCapacity = 24;
inline constexpr u32 kElementSize = 28;
inline constexpr u32 kWriteIndex = 32;
inline constexpr u32 kReadIndex = 36;
inline constexpr u32 kBuffer = 40;
inline constexpr u32 kFill = 44;

// DebugUiCommandTable (96 bytes) and DebugUiCommand
inline constexpr u32 kCommands = 24;      // a DebugUiPtrList of DebugUiCommand addresses
inline constexpr u32 kWordBuffer = 28;    // 16 word slots of 256 bytes
inline constexpr u32 kArgv = 32;          // 16 words
inline constexpr u32 kWordSlots = 16, kWordSlotBytes = 256;
inline constexpr u32 kHandler = 0, kName = 4;
inline constexpr u32 kDefaultCommands = 0x8c11887c;  // DebugUiCommand addresses, zero-ended
inline constexpr u32 kDelimiters = 0x8c10a178;

// The debug UI heap.
inline constexpr u32 kHeapAllocate = 0x8c01b82c;    // r4 = bytes; r0 = block
inline constexpr u32 kHeapReallocate = 0x8c01b854;  // r4 = block, r5 = bytes; r0 = block
inline constexpr u32 kHeapRelease = 0x8c01647e;     // r4 = block

}  // namespace orvex::gen::debug_ui_objects
