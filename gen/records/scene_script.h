#pragma once

// Scene scripts and the interlude: the root task's globals, the ScriptTaskWork record of script
// tasks, the side task's words and the interlude's words.

#include "runtime/memory.h"

namespace orvex::gen::scene_script {

// --- globals ---------------------------------------------------------------------------------
inline constexpr u32 kResourceByte = 0x8c217544;   // u8: 1 once the root task has finished
inline constexpr u32 kTaskSlots = 0x8c217548;      // u32[80]: slot 0 holds the root task
inline constexpr u32 kTaskSlotCount = 80;
inline constexpr u32 kSlotsTrailingByte = 0x8c217688;
inline constexpr u32 kScriptBlock = 0x8c13076c;    // u32: the unpacked script block, or 0
inline constexpr u32 kScriptStarted = 0x8c130d71;  // u8
inline constexpr u32 kSequenceFlags = 0x8c1123d0;  // u8 per sequence; bit 3: resources first
inline constexpr u32 kRootTaskName = 0x8c110ff8;
inline constexpr u32 kSubTaskName = 0x8c112390;
inline constexpr u32 kSideTaskName = 0x8c110fec;
inline constexpr u32 kSideTask = 0x8c21764c;       // u32: the side task, or 0
inline constexpr u32 kSideTaskTable = 0x8c35be8c;  // u32
inline constexpr u32 kSideStatus = 0x8c369ea0;     // u32: bit 31, the side task has finished
inline constexpr u32 kSideFinished = 0x80000000;
inline constexpr u32 kSideTaskList = 0x41;
inline constexpr u32 kSideTaskWorkSize = 0x63c;

// --- script block header -----------------------------------------------------------------------
inline constexpr u32 kHeaderMainList = 12;
inline constexpr u32 kHeaderSubTable = 16;
inline constexpr u32 kHeaderSideTable = 20;

// --- ScriptTaskWork (216 bytes) --------------------------------------------------------------------
inline constexpr u32 kWorkSize = 0xd8;
inline constexpr u32 kWorkTask = 0x00;
inline constexpr u32 kWorkListBase = 0x04;
inline constexpr u32 kWorkCursor = 0x0c;
inline constexpr u32 kWorkSubTable = 0x10;
inline constexpr u32 kWorkParent = 0x14;
inline constexpr u32 kWorkDrawKind = 0x18;  // u8
inline constexpr u32 kWorkSlot = 0x19;      // u8
inline constexpr u32 kWorkRunning = 0xb4;   // u16
inline constexpr u32 kWorkFlags = 0xb8;     // u32: bit 0 ended, 2 yield, 4, 6 drawing off, 7
inline constexpr u32 kWorkSequence = 0xbc;  // u8

// --- interlude -------------------------------------------------------------------------------------
inline constexpr u32 kInterludeTextures = 0x8c21768c;  // 9 entries of 12 bytes
inline constexpr u32 kInterludeBlocks = 0x8c2176f8;    // u32[9]
inline constexpr u32 kInterludeStep = 0x8c21771e;      // u16
inline constexpr u32 kInterludeDone = 0x8c217720;      // u8
inline constexpr u32 kInterludePalette = 0x8c217722;
inline constexpr u32 kInterludeTextureNames = 0x8c12a740;  // three tables of 9 name addresses
inline constexpr u32 kInterludeTextureSet = 0x8c12a7ac;
inline constexpr u32 kInterludePaletteRecord = 0x8c12a7b4;
inline constexpr u32 kInterludePaletteFormat = 0x8c12a7b8;
inline constexpr u32 kInterludePaletteCount = 0x8c12a7be;
inline constexpr u32 kInterludeTaskName = 0x8c111004;
inline constexpr u32 kInterludeDataNames = 0x8c111014;     // 3 name addresses
inline constexpr u32 kInterludePaletteNames = 0x8c111020;  // 4 name addresses
inline constexpr u32 kInterludePaletteStarts = 0x8c111030; // 4 u16
inline constexpr u32 kInterludeTexturePalettes = 0x8c111038;  // 9 u16
inline constexpr u32 kInterludeTaskList = 9;

}  // namespace orvex::gen::scene_script
