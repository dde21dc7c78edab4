#pragma once

// CommandListRecord (the work record of a command-list task, 216 bytes) with its field names as
// the command handlers use them, the command-list globals and the scene-object tables. The
// task-side names of the same record are in records/scene_script.h (ScriptTaskWork).

#include "gen/records/scene_script.h"

namespace orvex::gen::command_list {

// --- CommandListRecord ---------------------------------------------------------------------------
inline constexpr u32 kRecordSize = 0xd8;
inline constexpr u32 kTask = 0x00;
inline constexpr u32 kListBase = 0x04;
inline constexpr u32 kListStart = 0x08;
inline constexpr u32 kCursor = 0x0c;
inline constexpr u32 kOffsetTable = 0x10;
inline constexpr u32 kCreatorTask = 0x14;
inline constexpr u32 kKind = 0x18;       // u8
inline constexpr u32 kSlot = 0x19;       // u8
inline constexpr u32 kGraphic = 0x1c;    // u32: object number x 4096
inline constexpr u32 kWord20 = 0x20;     // u16
inline constexpr u32 kPosX = 0x24;       // f32
inline constexpr u32 kPosY = 0x28;       // f32
inline constexpr u32 kWord30 = 0x30;     // s16
inline constexpr u32 kWord32 = 0x32;     // s16
inline constexpr u32 kBoxY = 0x34;       // s16
inline constexpr u32 kBox36 = 0x36;      // s16
inline constexpr u32 kBoxX = 0x38;       // s16
inline constexpr u32 kBox3a = 0x3a;      // s16
inline constexpr u32 kWord3c = 0x3c;     // s16
inline constexpr u32 kWord3e = 0x3e;     // s16
inline constexpr u32 kWidth = 0x40;      // s16
inline constexpr u32 kHeight = 0x42;     // s16
inline constexpr u32 kFlag44 = 0x44;     // u8
inline constexpr u32 kFlag45 = 0x45;     // u8
inline constexpr u32 kScaleX = 0x46;     // s16
inline constexpr u32 kScaleY = 0x48;     // s16
inline constexpr u32 kShade = 0xac;      // u8
inline constexpr u32 kValueB0 = 0xb0;    // s32
inline constexpr u32 kWaitCount = 0xb4;  // u16
inline constexpr u32 kFlags = 0xb8;      // u32
inline constexpr u32 kScriptNumber = 0xbc;  // u8
inline constexpr u32 kByteBd = 0xbd;        // u8
inline constexpr u32 kSoundEntry = 0xbe;    // u8
inline constexpr u32 kByteC0 = 0xc0;        // u8
inline constexpr u32 kValueC4 = 0xc4;       // s32
inline constexpr u32 kBytesC8 = 0xc8;       // u8[6]
inline constexpr u32 kColour = 0xd0;        // u8[3]
inline constexpr u32 kHalfSize = 0xd4;      // u16

// flags bits.
inline constexpr u32 kEndRequested = 0x01;
inline constexpr u32 kStop = 0x04;
inline constexpr u32 kWaiting = 0x10;
inline constexpr u32 kHidden = 0x40;
inline constexpr u32 kHideNext = 0x80;

// --- globals -----------------------------------------------------------------------------------
inline constexpr u32 kTasks = scene_script::kTaskSlots;  // u32[80]
inline constexpr u32 kTaskCount = 80;
inline constexpr u32 kDrawingTaskSlot = 65;
inline constexpr u32 kRunning = scene_script::kScriptStarted;  // u8
inline constexpr u32 kTopSlot = 0x8c130d70;                    // u8
inline constexpr u32 kHandlerTable = 0x8c130d74;               // u32 per command code
inline constexpr u32 kSlotStates = 0x8c369688;                 // 2 bytes per slot: open, shade
inline constexpr u32 kSoundEntries = 0x8c369708;               // u8[128], 0xff for none
inline constexpr u32 kSoundEntryCount = 128;
inline constexpr u32 kSkipByte = 0x8c217545;                   // u8
inline constexpr u32 kListAreaOffset = 0x8c11238c;             // u16, program-image data
inline constexpr u32 kListHeader = 256;                        // bytes before the first list
inline constexpr u32 kChildName = scene_script::kSubTaskName;
inline constexpr u32 kSelectorByte = 0x8c369956;               // u8
inline constexpr u32 kNoSound = 0xff;

// Scene objects: one flag byte and one 12-byte record per object (numbers counted from 1).
inline constexpr u32 kObjectFlags = 0x8c3697a4;    // u8[128]
inline constexpr u32 kObjectRecords = 0x8c130770;  // 128 x 12 bytes
inline constexpr u32 kObjectRecordSize = 12;
inline constexpr u32 kGraphicShift = 12;

// Event types of the sound cues (event word = type << 8 | number).
inline constexpr u32 kEventType1 = 0x100, kEventType4 = 0x400, kEventType7 = 0x700;

}  // namespace orvex::gen::command_list
