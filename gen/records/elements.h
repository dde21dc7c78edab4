#pragma once

// The element manager's tables: three groups, 256 element records with their parallel slots,
// and 512 sprite and depth records, all at fixed guest addresses.

#include "runtime/memory.h"

namespace orvex::gen::elements {

inline constexpr u32 kGroups = 3;
inline constexpr u32 kElementBase = 0x8c1892dc;  // u32[3]: first record of each group
inline constexpr u32 kGroupTable = 0x8c1892e8;   // ElementGroup[3], 8 bytes each
inline constexpr u32 kDepthBase = 0x8c189300;    // u32[3]: first depth record of each group
inline constexpr u32 kElementCount = 0x8c18930c; // u16: records registered since the reset
inline constexpr u32 kGroupSize = 8;

// ElementGroup
inline constexpr u32 kBlock = 0x00;       // u32: the group's data block, 0 = none
inline constexpr u32 kOwnsBlock = 0x04;   // u8: non-zero: the release frees the block

// ElementRecord
inline constexpr u32 kRecords = 0x8c189310;
inline constexpr u32 kRecordCount = 256;
inline constexpr u32 kRecordSize = 24;
inline constexpr u32 kData = 0x00;          // u32: the element's ElementData
inline constexpr u32 kDrawRecord = 0x04;    // u32
inline constexpr u32 kRecordWord08 = 0x08;  // u16
inline constexpr u32 kTextureSizes = 0x0c;  // u32
inline constexpr u32 kRecordWord10 = 0x10;  // u16
inline constexpr u32 kImageEntries = 0x14;  // u32

// ElementSlot (same numbering as the records)
inline constexpr u32 kSlots = 0x8c18ab10;
inline constexpr u32 kSlotSize = 20;
inline constexpr u32 kSlotTask = 0x00;        // u32
inline constexpr u32 kSlotDone = 0x04;        // u8
inline constexpr u32 kSlotPosX = 0x06;        // u16
inline constexpr u32 kSlotPosY = 0x08;        // u16
inline constexpr u32 kSlotHide = 0x0a;        // u16
inline constexpr u32 kSlotWord0c = 0x0c;      // u16
inline constexpr u32 kSlotWord0e = 0x0e;      // u16
inline constexpr u32 kSlotSignal = 0x10;      // u16, 0xffff = no signal
inline constexpr u32 kSlotFrameCount = 0x12;  // u16
inline constexpr u32 kNoSignal = 0xffff;

// ElementParam (sprite and depth records, numbered absolutely)
inline constexpr u32 kParams = 0x8c18bf14;
inline constexpr u32 kParamCount = 512;
inline constexpr u32 kParamSize = 24;
inline constexpr u32 kParamTask = 0x00;          // u32
inline constexpr u32 kParamOwnerGroup = 0x04;    // u32, 255 = free
inline constexpr u32 kParamOwnerElement = 0x08;  // u32, 255 = free
inline constexpr u32 kParamAttached = 0x0c;      // u8
inline constexpr u32 kParamDepth = 0x10;         // f32
inline constexpr u32 kParamFrameCount = 0x14;    // u16
inline constexpr u32 kFree = 255;

// ElementSequenceState: the command-stream state of an element task (at +0 of its work area)
// and of a sprite sub-task (at kSubtaskState of its work area).
inline constexpr u32 kSeqImageEntries = 0x00;  // u32
inline constexpr u32 kSeqStart = 0x04;         // u32: first command of the sequence
inline constexpr u32 kSeqCursor = 0x08;        // u32: next command
inline constexpr u32 kSeqFlags = 0x0c;         // u16
inline constexpr u32 kSeqWaitCount = 0x0e;     // u16
inline constexpr u32 kSeqSequence = 0x10;      // u16
inline constexpr u32 kSeqElement = 0x12;       // u16
inline constexpr u32 kSeqGroup = 0x14;         // u16
inline constexpr u32 kSeqDepthIndex = 0x16;    // u16
inline constexpr u32 kSeqOriginMode = 0x18;    // u16
inline constexpr u32 kSeqLayer = 0x1a;         // u16
inline constexpr u32 kFlagStop = 0x40;         // the task deletes itself on its next run
inline constexpr u32 kFlagEnded = 0x20;

// ElementTaskWork: the sequence state, then word_1c.
inline constexpr u32 kTaskWorkSize = 32;
inline constexpr u32 kTaskWord1c = 0x1c;  // u16, 0xffff when set up
inline constexpr u32 kSubtaskState = 0xc8;  // the sprite sub-task's sequence state

// ElementSubtaskWork: 316 bytes; the depth copy, and the sequence state at kSubtaskState.
inline constexpr u32 kSubtaskWorkSize = 0x13c;
inline constexpr u32 kSubtaskDepth = 0x10;  // f32
inline constexpr u32 kFlagLoadSequence = 0x04;
inline constexpr u32 kSubtaskHandler = 0x8c0650f0;
inline constexpr u32 kSubtaskName = 0x8c110490;  // string of the program image

inline constexpr u32 kElementTaskHandler = 0x8c064ebc;
inline constexpr u32 kElementTaskName = 0x8c110480;  // string of the program image
inline constexpr u32 kElementTaskList = 0x40;

inline constexpr u32 kDepthStep = 0x8c061080;  // f32 of the program image: the depth ramp's step

// Data block: u32 entry count, then entries whose low 24 bits are byte offsets from the block.
inline constexpr u32 kEntryOffsetMask = 0x00ffffff;

// Element scripts: 16-bit operation words (class in bits 12-15, number in bits 0-11), operand
// words after them, 0xffff ends a frame's run. Routine tables of the program image, u32 entries.
inline constexpr u32 kElementOpTable = 0x8c127270;
inline constexpr u32 kSpriteOpTable = 0x8c1272cc;
inline constexpr u32 kScriptEnd = 0xffff;
inline constexpr u32 kSeqPlaceElement = 0x1c;  // u16: the element a kind-0x400 sprite places
inline constexpr u32 kFlagFirstFrame = 0x04;   // = kFlagLoadSequence
inline constexpr u32 kFlagRan = 0x08;
inline constexpr u32 kFlagEndMark = 0x10;
inline constexpr u32 kFlagDrawFrame = 0x80;
inline constexpr u32 kFlagDrawQuad = 0x100;
inline constexpr u32 kFlagDrawAnchored = 0x200;
inline constexpr u32 kFlagPlace = 0x400;

// Sprite work fields (ElementSubtaskWork) read and written by the script task itself.
inline constexpr u32 kSpritePosX = 0x0c;     // i16
inline constexpr u32 kSpritePosY = 0x0e;     // i16
inline constexpr u32 kSpriteScreenX = 0x14;  // i16
inline constexpr u32 kSpriteScreenY = 0x16;  // i16
inline constexpr u32 kSpriteFrame = 0x00;        // u16: FrameEntry index, 0xffff = none
inline constexpr u32 kSpriteMode = 0x02;         // u16
inline constexpr u32 kSpriteDrawSelect = 0x04;   // i16
inline constexpr u32 kSpriteRgb = 0x08;          // u32
inline constexpr u32 kSpriteAlpha = 0x1c;        // u8
inline constexpr u32 kSpriteWidth = 0x20;        // f32
inline constexpr u32 kSpriteHeight = 0x24;       // f32
inline constexpr u32 kSpriteAngle = 0x28;        // u16
inline constexpr u32 kSpriteDrawRecord = 0x30;   // the 152-byte DrawRecord
inline constexpr u32 kDrawCellU = 0x8d;          // u8 of the DrawRecord
inline constexpr u32 kDrawCellV = 0x8e;          // u8
inline constexpr u32 kDrawWidthFactor = 0x8f;    // u8: width_factor_index
inline constexpr u32 kDrawHeightFactor = 0x90;   // u8: height_factor_index
inline constexpr u32 kSpriteAnchorW = 0xea;      // i16
inline constexpr u32 kSpriteAnchorH = 0xec;      // i16
inline constexpr u32 kSpriteCorners = 0xf8;      // 4 CornerEntry
inline constexpr u32 kCornerSize = 16;
inline constexpr u32 kCornerX = 0x00;            // f32
inline constexpr u32 kCornerY = 0x04;            // f32
inline constexpr u32 kCornerRgb = 0x0c;          // u32
inline constexpr u32 kSpriteQuadColour = 0x138;  // u32 ARGB
inline constexpr u32 kDrawKindMask = 0xf87f;     // clears the four draw kinds

// FrameEntry: 14 bytes, entry f at frame_table + 14 * f.
inline constexpr u32 kFrameEntrySize = 14;
inline constexpr u32 kFrameType = 0x00;    // u16
inline constexpr u32 kFrameImage = 0x04;   // u16
inline constexpr u32 kFrameCellU = 0x06;   // u16
inline constexpr u32 kFrameCellV = 0x08;   // u16
inline constexpr u32 kFrameCellW = 0x0a;   // u16
inline constexpr u32 kFrameCellH = 0x0c;   // u16

// stage_flags: bit 1 freezes the stage (group-1 sprites are not drawn), bit 5 stops elements
// of space class 2.
inline constexpr u32 kStageFlags = 0x8c2179c4;  // u16
inline constexpr u32 kStageFrozen = 0x02;
inline constexpr u32 kStageStopped = 0x20;
inline constexpr u32 kStoppingClass = 2;

inline constexpr u32 element_group(u32 g) { return kGroupTable + kGroupSize * g; }
inline constexpr u32 element_record(u32 n) { return kRecords + kRecordSize * n; }
inline constexpr u32 element_slot(u32 n) { return kSlots + kSlotSize * n; }
inline constexpr u32 element_param(u32 n) { return kParams + kParamSize * n; }

}  // namespace orvex::gen::elements
