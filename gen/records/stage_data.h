#pragma once

// The three read-only chunks of a loaded stage's data file: StageDescription and
// StageScriptIndex (a directory of u16 list offsets at the block start, list n at block + u16
// at block + 2n, each list a count and its items) and StageScriptTable (u16 count, u16 offsets
// counted from the end of the offset table, script data); and the records into which the list
// readers unpack items in their callers' buffers.

#include "runtime/memory.h"

namespace orvex::gen::stage {

// --- StageDescription lists ----------------------------------------------------------------------
inline constexpr u32 kListFloor = 1;         // u16 count, FloorSegment[8 bytes]
inline constexpr u32 kListSize = 2;          // u16 width, u16 height
inline constexpr u32 kListBackground = 3;    // one StageBackground of 16 bytes
inline constexpr u32 kListTextures = 4;      // u16 count, 16-byte items
inline constexpr u32 kListUnread = 5;        // u16 count, 16-byte items
inline constexpr u32 kListTextureSizes = 6;  // u16 count, TextureSize[4 bytes]
inline constexpr u32 kListLayers = 7;        // u8 count, a byte, LayerItem[12 bytes]
inline constexpr u32 kListTexturePieces = 8; // u16 count, 10-byte items
inline constexpr u32 kListColourRects = 9;   // u16 count, ColourRect[20 bytes]
inline constexpr u32 kListPieces = 10;       // u16 count, 14-byte items
inline constexpr u32 kListObjects = 11;      // u16 count, 10-byte items
inline constexpr u32 kListLayerScripts = 13; // u16 count, u16 offsets from the list start

// Item sizes as stored.
inline constexpr u32 kFloorSegmentSize = 8;
inline constexpr u32 kTextureItemSize = 16;
inline constexpr u32 kTextureSizeSize = 4;
inline constexpr u32 kLayerItemSize = 12;
inline constexpr u32 kTexturePieceItemSize = 10;
inline constexpr u32 kColourRectSize = 20;
inline constexpr u32 kPieceItemSize = 14;
inline constexpr u32 kObjectItemSize = 10;

// FloorSegment: u16 x_from, u16 x_to, u16 level[2] (height above the stage's bottom line).
inline constexpr u32 kSegXFrom = 0, kSegXTo = 2, kSegLevel = 4;

// StageBackground: u32 fill_colour[3], i8 shade_mode, a byte, u16 shade_word.
inline constexpr u32 kBgFillColour = 0, kBgShadeMode = 12, kBgShadeWord = 14;

// LayerItem: f32 parallax_x, f32 parallax_y, u16 layer_word (bit 15 a flag), u8
// object_depth_step, u8 piece_depth_step.
inline constexpr u32 kLayerParallaxX = 0, kLayerParallaxY = 4, kLayerWord = 8, kLayerSteps = 10;

// --- StageScriptIndex lists ----------------------------------------------------------------------
inline constexpr u32 kIndexGroups = 0;   // u16 count, groups of four u16 alternatives
inline constexpr u32 kIndexScripts = 1;  // u16 count, u16 script numbers
inline constexpr u32 kGroupSize = 8;
inline constexpr u32 kEmptySlot = 0xffff;

// --- TexturePiece (12 bytes, from a list-8 item) -------------------------------------------------
inline constexpr u32 kTexturePieceSize = 12;
inline constexpr u32 kTpTexture = 0;     // u16: word 0 bits 0-14
inline constexpr u32 kTpU = 2, kTpV = 4, kTpWidth = 6, kTpHeight = 8;
inline constexpr u32 kTpTextureBit = 10; // u16: word 0 bit 15

// --- StagePieceItem (18 bytes, from a list-10 item) ----------------------------------------------
inline constexpr u32 kPieceItemRecordSize = 18;
inline constexpr u32 kPiLayer = 0;        // u16
inline constexpr u32 kPiX = 2, kPiY = 4;  // u16
inline constexpr u32 kPiShape = 6;        // u16: entry of list 9 or list 8
inline constexpr u32 kPiScaleXPercent = 8, kPiScaleYPercent = 10;  // u16
inline constexpr u32 kPiAnchor = 12;      // u8
inline constexpr u32 kPiAlpha = 13;       // u8
inline constexpr u32 kPiHeaderBit = 14;   // u8: 0 or 0x80
inline constexpr u32 kPiPieceFlags = 15;  // u8
inline constexpr u32 kPiFlip = 16;        // u8
inline constexpr u32 kPiParent = 17;      // u8: another list-10 item

// --- StageObjectItem (15 bytes, from a list-11 item) ---------------------------------------------
inline constexpr u32 kObjectItemRecordSize = 15;
inline constexpr u32 kOiLayer = 0;        // u16
inline constexpr u32 kOiX = 2, kOiY = 4;  // u16
inline constexpr u32 kOiPattern = 6;      // u16: group of script index list 0
inline constexpr u32 kOiMode = 8;         // u16
inline constexpr u32 kOiParent = 10;      // u16: another list-11 item
inline constexpr u32 kOiObjectFlags = 12; // u8
inline constexpr u32 kOiAnchor = 13;      // u8
inline constexpr u32 kOiObjectBits = 14;  // u8

// ColourRect (list 9, copied as it is): u16 width, u16 height, u32 corner_colour[4].
inline constexpr u32 kCrWidth = 0, kCrHeight = 2, kCrCornerColour = 4;
// TextureSize (list 6): u16 width, u16 height.
inline constexpr u32 kTsWidth = 0, kTsHeight = 2;

// Constants of the program image the readers use.
inline constexpr u32 kShadeDivisor = 0x8c0873f0;  // f32
inline constexpr u32 kDepthStepFactor = 0x8c0874dc;  // f32
inline constexpr u32 kPickFactor = 0x8c087b48;    // f32

}  // namespace orvex::gen::stage
