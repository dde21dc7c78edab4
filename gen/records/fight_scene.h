#pragma once

// Globals and tables of the fight scene: the numbered data files, the byte-run unpacker, the fight
// result and the fight music.

#include "runtime/ctx.h"

namespace orvex::gen::fight_scene {

// Numbered data files: one per character number.
inline constexpr u32 kNumberedFileCount = 64;
inline constexpr u32 kNumberedFileSize = 0x8c12f054;  // i32[64]: size rounded up to 32, -1 when missing
inline constexpr u32 kNumberedFileFormat = 0x8c111c94;  // string: name format, one integer argument
inline constexpr u32 kSectorBytes = 2048;
inline constexpr u32 kFitMargin = 0x8000;  // free bytes a character's data must leave over

// Byte-run unpacker.
inline constexpr u32 kLastUnpackedSize = 0x8c35c12c;  // u32

// Fight result.
inline constexpr u32 kRoundJudgement = 0x8c27d392;  // i16: > 0 the first player leads, < 0 the second

// Fight music.
inline constexpr u32 kPlayerPickBits = 0x8c27cb5f;  // u8: bit i for player i
inline constexpr u32 kMusicTable = 0x8c12f028;      // u16 per index: low byte the music entry
inline constexpr u32 kMusicRequest = 0x400;         // request word = this | music entry
inline constexpr u32 kRankOfFinal = 7;              // rank whose music changes on the strip's arrival

// Fight load chain and its loading screen.
inline constexpr u32 kFightLoadState = 0x8c36517a;   // u8: 0-11
inline constexpr u32 kLoadScreenState = 0x8c365178;  // u8: 0, 16, 32, 33, 34, 48, 64
inline constexpr u32 kFightLoading = 0x8c35c138;     // u32: 1 while the chain runs
inline constexpr u32 kFightSlotTable = 0x8c36517c;   // u32[6]: TeamSlot of fighter 3*player + slot
inline constexpr u32 kFightSlotIndex = 0x8c365194;   // u32[6]: entry k holds k
inline constexpr u32 kFighterCount = 6;

// Fighter data loading.
inline constexpr u32 kFighterLoadState = 0x8c365179;     // u8: 0, then 3-12
inline constexpr u32 kFighterLoadSubstate = 0x8c36517b;  // u8: 0-3, shared by every fighter
inline constexpr u32 kCommonDataLoadState = 0x8c12b09c;  // u8, read signed: 0-4
inline constexpr u32 kFreeHeapAfterLoad = 0x8c35c130;    // u32
inline constexpr u32 kCellTextureEntries = 0x8c2181d0;   // 1024 texture entries of 12 bytes
inline constexpr u32 kCellTextureCount = 1024;
inline constexpr u32 kCellTextureSource = 0x8c21b1d0;    // the entries' common data record
inline constexpr u32 kCellTextureControl = 0x8800000;
inline constexpr u32 kCellTextureFirst = 256;            // texture number of entry 0
inline constexpr u32 kCellTextureSet = 0x8c12afec;       // texture-set record; count word at +4
inline constexpr u32 kCommonTextureSet = 0x8c12f154;     // texture-set record
inline constexpr u32 kTextureEntryStorage = 0x8c35c13c;
inline constexpr u32 kTextureEntryStorage2 = 0x8c35e53c;
inline constexpr u32 kPaletteFileName = 0x8c111cd0;      // string
inline constexpr u32 kLinkedActorTable = 0x8c12f320;     // 4 bytes per char_id: +2j actor j's selector
inline constexpr u32 kNoSelector = 0xff;
inline constexpr u32 kTextureSetLoadState = 0x8c12b0a4;  // u32: -1 when no texture-set load runs
inline constexpr u32 kCommonSelector = 48;
inline constexpr u32 kSharedSelector = 49;

}  // namespace orvex::gen::fight_scene
