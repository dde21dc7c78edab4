#pragma once

// LayerPart: one of the six 40-byte pictures of a stage object (StageObjectRecord +0x13c + 40 i).
// (The stage drawing calls `cell` the part's image_item, `part_flip` its flip_bits, `draw_mode`
// its filter_mode; the AlphaAnimRecord at +22 begins with the `handler` byte, and its alpha byte
// is `part_alpha`.)

#include "runtime/memory.h"

namespace orvex::gen::layer_part {

inline constexpr u32 kSize = 40;
inline constexpr u32 kActive = 0;      // u8
inline constexpr u32 kWord02 = 2;      // u16
inline constexpr u32 kWord04 = 4;      // u32
inline constexpr u32 kCell = 8;        // u16: list-8 item; 0xffff after the clear
inline constexpr u32 kWord0c = 12;     // u16
inline constexpr u32 kOffsetX = 14;    // s16
inline constexpr u32 kOffsetY = 16;    // s16
inline constexpr u32 kByte12 = 18, kByte13 = 19;
inline constexpr u32 kPartFlip = 20;   // u8
inline constexpr u32 kDrawMode = 21;   // u8: 2 filters the quad
inline constexpr u32 kHandler = 22;    // u8: also the AlphaAnimRecord's mode
inline constexpr u32 kAlphaAnim = 22;  // AlphaAnimRecord
inline constexpr u32 kPartAlpha = 26;  // u8
inline constexpr u32 kWord24 = 36;     // u16

}  // namespace orvex::gen::layer_part
