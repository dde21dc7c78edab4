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

}  // namespace orvex::gen::fight_scene
