#pragma once

// The sprite palette block in main RAM: the control word, the upload list with its count, the
// cycling counter and the colour buffers (fighter blocks, the common palette, the flat rows);
// and the PaletteEffectRecord every ActorRecord carries at +0x28c.

#include "runtime/memory.h"

namespace orvex::gen::palette_block {

inline constexpr u32 kControl = 0x8c3651b0;       // u32: bit 0 pauses the colour cycling
inline constexpr u32 kCyclePaused = 1;
inline constexpr u32 kUploadCount = 0x8c3651b4;   // u16
inline constexpr u32 kUploadList = 0x8c3651b8;    // 64 PaletteUpload
inline constexpr u32 kUploadCapacity = 64;
inline constexpr u32 kCycleCounter = 0x8c3654b8;  // u32, compared signed
inline constexpr u32 kFighterPalettes = 0x8c3654bc;  // 24 blocks of 256 colours
inline constexpr u32 kFighterBlockBytes = 512;
inline constexpr u32 kCommonPalette = 0x8c3684bc;  // 32 rows of 16 colours
inline constexpr u32 kCycledRows = 16;
inline constexpr u32 kFlatPalette = 0x8c3688bc;    // 6 rows of 16 colours
inline constexpr u32 kFlatRows = 6;
inline constexpr u32 kRowColours = 16;
inline constexpr u32 kRowBytes = 32;
inline constexpr u32 kFlatColourTable = 0x8c12f2c8;  // program data: one colour per flat row

constexpr u32 upload(u32 i) { return kUploadList + 12 * i; }

// --- PaletteUpload ---------------------------------------------------------------------------------
inline constexpr u32 kUploadFirstEntry = 0;
inline constexpr u32 kUploadEntryCount = 4;
inline constexpr u32 kUploadSource = 8;
inline constexpr u32 kUploadSize = 12;

// --- PaletteEffectRecord (at ActorRecord +0x28c) ---------------------------------------------------
inline constexpr u32 kEffectRecord = 0x28c;  // offset in the ActorRecord
inline constexpr u32 kCells = 0x00;          // u16[3]: requests
inline constexpr u32 kCellCount = 3;
inline constexpr u32 kEffect = 0x06;          // u16: the effect in force
inline constexpr u32 kPreviousEffect = 0x08;  // u16
inline constexpr u32 kAngle = 0x0a;           // u16
inline constexpr u32 kBaseRow = 0x0c;         // u8
inline constexpr u32 kStep = 0x0d;            // u8
inline constexpr u32 kFlags = 0x0e;           // u8
inline constexpr u32 kFrameCount = 0x0f;      // u8

// --- palette_effect_table (program data) -----------------------------------------------------------
inline constexpr u32 kEffectTable = 0x8c111cf8;  // 12 bytes per effect number
inline constexpr u32 kEffectEntrySize = 12;
inline constexpr u32 kPrecedence = 0;            // u8

}  // namespace orvex::gen::palette_block
