#pragma once

// The debug text layer's state block, its program-image data and its material (material
// record 1).

#include "gen/records/render_context.h"

namespace orvex::gen::debug_text {

inline constexpr u32 kColour = 0x8c132900;       // packed ARGB of every run header
inline constexpr u32 kSize = 0x8c132904;         // float: glyph size in pixels
inline constexpr u32 kFontTexture = 0x8c132908;  // GfxTextureDesc of the font
inline constexpr u32 kCursor = 0x8c132928;       // write address of the run being drawn
inline constexpr u32 kMaterial = render_context::kRecords + render_context::kSize;

// Program image.
inline constexpr u32 kFontData = 0x8c116d74;   // 128 x 128 texels, format word 0x300
inline constexpr u32 kHexDigits = 0x8c1164d8;  // 16 characters
inline constexpr u32 kDefaultSize = 0x8c013880;
inline constexpr u32 kUvOrigin = 0x8c013ab0, kUvPitch = 0x8c013ab4, kUvExtent = 0x8c013ab8;
inline constexpr u32 kDepth = 0x8c013ac8;
inline constexpr u32 kFloatFormat = 0x8c108f4c;  // one int, one float

inline constexpr u32 kDefaultColour = 0xffbfbfbf;
inline constexpr u32 kSpritePcw = 0xa28c0009;
inline constexpr u32 kHeaderBytes = 32, kGlyphBytes = 64;

}  // namespace orvex::gen::debug_text
