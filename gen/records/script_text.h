#pragma once

// ScriptTextRecord: the work block of a scripted text task; LineSpawnerRecord: that of the task
// that starts one scrolling line of text per interval; and the scene flags they report through.

#include "runtime/memory.h"

namespace orvex::gen::script_text {

inline constexpr u32 kRecordSize = 0x63c;
inline constexpr u32 kPenX = 0;           // s16
inline constexpr u32 kPenY = 2;           // s16
inline constexpr u32 kLineX = 4;          // s16
inline constexpr u32 kLineY = 6;          // s16
inline constexpr u32 kHomeX = 8;          // s16
inline constexpr u32 kHomeY = 10;         // s16
inline constexpr u32 kScrollX = 12;       // s32, 16.16
inline constexpr u32 kScrollY = 16;       // s32, 16.16
inline constexpr u32 kScrollDx = 20;      // s32, 16.16 per frame
inline constexpr u32 kScrollDy = 24;      // s32, 16.16 per frame
inline constexpr u32 kColour = 28;        // u8
inline constexpr u32 kState = 29;         // u8
inline constexpr u32 kGlyphDelay = 30;    // u16
inline constexpr u32 kCountdown = 32;     // u16
inline constexpr u32 kDefaultDelay = 34;  // u16
inline constexpr u32 kPosition = 36;      // u16
inline constexpr u32 kScriptNumber = 38;  // s16
inline constexpr u32 kSlotCount = 40;     // u32
inline constexpr u32 kScale = 44;         // f32
inline constexpr u32 kCellSize = 48;      // s16
inline constexpr u32 kBoxLeft = 50;       // s16
inline constexpr u32 kBoxTop = 52;        // s16
inline constexpr u32 kBoxWidth = 54;      // s16
inline constexpr u32 kBoxHeight = 56;     // s16
inline constexpr u32 kLayoutFlags = 58;   // u16
inline constexpr u32 kSlots = 60;         // ScriptTextSlot[128]
inline constexpr u32 kSlotCapacity = 128;

// ScriptTextSlot: one placed glyph (the slot at slot_count is scratch for the word decoded).
inline constexpr u32 kSlotSize = 12;
inline constexpr u32 kSlotCode = 0;       // u16
inline constexpr u32 kSlotX = 2;          // s16
inline constexpr u32 kSlotY = 4;          // s16
inline constexpr u32 kSlotColour = 6;     // u8
inline constexpr u32 kSlotStyle = 7;      // u8: the text step flags when placed
inline constexpr u32 kSlotScale = 8;      // f32

// LineSpawnerRecord.
inline constexpr u32 kSpawnerSize = 20;
inline constexpr u32 kSpawnerLine = 4;       // u16: script number of the next line
inline constexpr u32 kSpawnerX = 6;          // s16
inline constexpr u32 kSpawnerY = 8;          // s16
inline constexpr u32 kSpawnerVelocity = 12;  // s32, 16.16 per frame
inline constexpr u32 kSpawnerCountdown = 16; // s16
inline constexpr u32 kSpawnerInterval = 18;  // s16

// scene_flags_369ea0.
inline constexpr u32 kSceneFlags = 0x8c369ea0;
inline constexpr u32 kNoDelays = 1u << 15;
inline constexpr u32 kSpawnerEnd = 1u << 16;
inline constexpr u32 kTextFinished = 1u << 31;

// Task names in the program image.
inline constexpr u32 kTextTaskName = 0x8c111b3c;
inline constexpr u32 kLineTaskName = 0x8c111b40;
inline constexpr u32 kLineTaskList = 57;

inline constexpr u32 kTextHandler = 0x8c0c77ec;  // the per-frame scripted text handler

}  // namespace orvex::gen::script_text
