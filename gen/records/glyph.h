#pragma once

// The guest's text system: the glyph renderer's globals and the GlyphTextureSet records (a set
// of N textures: N texture entries of 12 bytes, N texture descriptors of 36 bytes, then the
// 16-byte descriptor that the render framework takes as the texture set).

#include "runtime/memory.h"

namespace orvex::gen::glyph {

// --- renderer state --------------------------------------------------------------------------------
inline constexpr u32 kPalette = 0x8c3740ac;         // u16[4], ARGB1555
inline constexpr u32 kRecordBytes = 0x8c3740b4;     // u32
inline constexpr u32 kRows = 0x8c3740b8;            // u16
inline constexpr u32 kRowBytes = 0x8c3740ba;        // u16
inline constexpr u32 kTextureWidth = 0x8c3740bc;    // u16
inline constexpr u32 kTextureHeight = 0x8c3740c0;   // u32
inline constexpr u32 kFontData = 0x8c1321b0;        // u32
inline constexpr u32 kDefaultPalette = 0x8c1321b4;  // u16[4]
inline constexpr u32 kPaletteChanged = 0x8c1321bc;  // u32
inline constexpr u32 kFontReady = 0x8c1321c0;       // u8
inline constexpr u32 kNameCharset = 0x8c1321c2;     // 64 entries of 4 bytes
inline constexpr u32 kUvOrders = 0x8c1322c4;        // 4 rows of 32 bytes
inline constexpr u32 kTextFilterFlag = 0x8c132348;  // u32
inline constexpr u32 kTextAdvance = 0x8c36a4c0;     // u8
inline constexpr u32 kTextSize = 0x8c36a4c1;        // u8
inline constexpr u32 kDrawFileBlock = 0x8c12ed94;   // u32
inline constexpr u32 kFont24Name = 0x8c113774;
inline constexpr u32 kFont16Name = 0x8c113784;
inline constexpr u32 kTextFormat = 0x8c113794;
inline constexpr u32 kDumpFormat = 0x8c113798;

// --- GlyphTextureSet ---------------------------------------------------------------------------------
// The descriptor's fields (offsets from the descriptor, which lies 48 N bytes into the set).
inline constexpr u32 kSlotTable = 0;
inline constexpr u32 kSlotCount = 4;
inline constexpr u32 kPixels = 8;
inline constexpr u32 kCursor = 12;

inline constexpr u32 kDigitSet = 0x8c36a6a4;       // descriptor of the 10-slot digit set
inline constexpr u32 kSets18 = 0x8c36aa14;         // descriptor of the first of 24 18-slot sets
inline constexpr u32 kSets18Stride = 880;
inline constexpr u32 kSets18Count = 24;
inline constexpr u32 kSet184 = 0x8c371bb4;         // descriptor of the 184-slot set
inline constexpr u32 kSets92 = 0x8c372d04;         // descriptor of the first of 2 92-slot sets
inline constexpr u32 kSets92Stride = 4432;
inline constexpr u32 kSets92Count = 2;

// --- text units ----------------------------------------------------------------------------------------
inline constexpr u32 kLineBreak = 0x0a0d;
inline constexpr u32 kLineBreakSwapped = 0x0d0a;

}  // namespace orvex::gen::glyph
