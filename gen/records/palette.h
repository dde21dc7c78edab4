#pragma once

// Palette RAM, the render framework's palette format words, and the "PVPL" palette file and
// the caller's palette record that the palette file routine fills.

#include "runtime/memory.h"

namespace orvex::gen::palette {

inline constexpr u32 kRam = 0xa05f9000;  // 1024 words; a 16-bit entry in the low half
inline constexpr u32 kEntries = 1024;
inline constexpr u32 kFormat = 0x8c13da88;      // as last given: 0, 1, 2 or 6 (others kept too)
inline constexpr u32 kEntryWidth = 0x8c13da8c;  // 32 after format 6, else 16
inline constexpr u32 kFormatArgb8888 = 6;

// Selector bits of a texture control word.
inline constexpr u32 kSelectorShift = 21;
inline constexpr u32 kSelectorClear = 0xf81fffff;

// Palette file.
inline constexpr u32 kFileChunkId = 0x4c505650;  // "PVPL"
inline constexpr u32 kFileLength = 4;            // bytes after this word; entries take length - 8
inline constexpr u32 kFileFormat = 8;            // u8
inline constexpr u32 kFileSelector = 10;         // u16
inline constexpr u32 kFileWord12 = 12;           // u16, copied to the record
inline constexpr u32 kFileCount = 14;            // u16
inline constexpr u32 kFileEntries = 16;

// Palette record (the caller's).
inline constexpr u32 kRecordBuffer = 0;    // input: where the entries go
inline constexpr u32 kRecordFormat = 4;    // u16
inline constexpr u32 kRecordSelector = 6;  // u16
inline constexpr u32 kRecordWord12 = 8;    // u16
inline constexpr u32 kRecordCount = 10;    // u16

}  // namespace orvex::gen::palette
