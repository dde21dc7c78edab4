#pragma once

// The stage loader's words outside StageGlobals (stage_globals.h holds the section pointers, the
// image pointer table and the loader's state word): the stage and common texture tables, the
// held blocks of the stage files, the two texture sets and the program-image data the loaders
// read. Shared by the translated code and its tests.

#include "runtime/memory.h"

namespace orvex::gen::stage_loader {

// TextureSource (36 bytes): +0 the image; +4, +16 and +20 cleared by the loaders.
inline constexpr u32 kSourceSize = 36;
inline constexpr u32 kSourceImage = 0;
// TextureEntry (12 bytes): +0 its TextureSource, +4 control word, +8 texture number.
inline constexpr u32 kEntrySize = 12;
inline constexpr u32 kEntrySource = 0;
inline constexpr u32 kEntryControl = 4;
inline constexpr u32 kEntryNumber = 8;
inline constexpr u32 kControlWord = 0x40800000;  // a new entry's control word
// TextureSet: +0 entry table, +4 count.
inline constexpr u32 kSetCount = 4;

inline constexpr u32 kStageTextureSources = 0x8c217a0c;   // 8 x TextureSource
inline constexpr u32 kStageTextureEntries = 0x8c217b2c;   // 8 x TextureEntry
inline constexpr u32 kCommonTextureEntries = 0x8c217e48;  // 4 x TextureEntry
inline constexpr u32 kCommonTextureSources = 0x8c217e78;  // 4 x TextureSource
inline constexpr u32 kCommonTextureBlocks = 0x8c217f08;   // 4 x held block
inline constexpr u32 kStageFileBlock = 0x8c217f18;        // held block: the stage file
inline constexpr u32 kStageWorkBlock = 0x8c217f1c;        // held block: the texture file in work
inline constexpr u32 kStageTextureSet = 0x8c12a914;
inline constexpr u32 kCommonTextureNames = 0x8c12a920;    // 4 x name pointer
inline constexpr u32 kCommonTextureSet = 0x8c12a930;
inline constexpr u32 kCommonCount = 4;

inline constexpr u32 kFirstStageTexture = 33;    // texture number of stage entry 0
inline constexpr u32 kFirstCommonTexture = 160;  // texture number of common entry 0
inline constexpr u32 kPaletteFirst = 768;        // the stage palette's entries 768-1023
inline constexpr u32 kPaletteCount = 256;
inline constexpr u32 kPaletteHeader = 16;        // bytes before the palette image's entries

// StageFileIndex: u32 count, then per entry the kind in bits 31-24 and the offset in bits 23-0.
inline constexpr u32 kIndexOffsetMask = 0xffffff;
inline constexpr u32 kKindElements = 3;     // the element data: group 1 from entry 3 on
inline constexpr u32 kElementGroup = 1;
inline constexpr u32 kElementFirstEntry = 3;
inline constexpr u32 kElementGroupWord = 256;

// Program-image data.
inline constexpr u32 kDispatchTable = 0x8c0886d4;     // 12 x s16 displacement from 0x8c0886ce
inline constexpr u32 kDispatchBase = 0x8c0886ce;
inline constexpr u32 kStageFileFormat = 0x8c11122c;   // each with the stage number
inline constexpr u32 kStageTextureFormat = 0x8c11123c;
inline constexpr u32 kCommonTextureFormat = 0x8c11124c;  // no argument
inline constexpr u32 kStageSetFormat = 0x8c11125c;
inline constexpr u32 kSharedSetName = 0x8c111180;

// The stream player's task list and time budget word for the stage files.
inline constexpr u32 kStreamTaskList = 254;
inline constexpr u32 kStreamBudget = 0x3390;
inline constexpr u32 kSetLoadMode = 2;
inline constexpr u32 kReleaseGroup = 2;

inline constexpr u32 kLastState = 11;  // the stage is complete

}  // namespace orvex::gen::stage_loader
