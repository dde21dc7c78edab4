#pragma once

// A texture set (`resource` of a material): its table of 12-byte set records (`record`) and
// their count. A record's +8 holds the key word until the entry is resolved, then `header`.

#include "runtime/memory.h"

namespace orvex::gen::texture_set {

inline constexpr u32 kTable = 0;
inline constexpr u32 kCount = 4;
// Set record words.
inline constexpr u32 kRecordTcw = 4;   // texture control word with the key and resident flags
inline constexpr u32 kRecordLink = 8;  // key word, or the linked texture header
inline constexpr u32 kRecordSize = 12;
// Flags in kRecordTcw.
inline constexpr u32 kPaletteVariant = 0x00010000;
inline constexpr u32 kResident = 0x00200000;
inline constexpr u32 kKeyIsSourceId = 0x00800000;
inline constexpr u32 kKeyHasBoth = 0x01000000;

}  // namespace orvex::gen::texture_set
