#pragma once

// `StreamPackIndex`: a stream pack's index as registered in a slot of `stream_pack_table`
// (dense base record, or sparse records chained in front of it).

#include "runtime/memory.h"

namespace orvex::gen::sound::stream_pack {

inline constexpr u32 kNext = 0;
inline constexpr u32 kTotalBytes = 4;
inline constexpr u32 kEntryCount = 8;   // s32
inline constexpr u32 kKeptCount = 12;   // u16
inline constexpr u32 kSparse = 14;      // u8
inline constexpr u32 kName = 16;        // char[40]
inline constexpr u32 kNameSize = 40;
inline constexpr u32 kOpenArg = 56;
inline constexpr u32 kFirstSector = 60;  // dense: u16
inline constexpr u32 kSizes = 62;        // dense: u16 per entry
inline constexpr u32 kEntries = 60;      // sparse: {u16 entry, u16 sectors, u32 first sector}
inline constexpr u32 kEntrySize = 8;

// `stream_pack_buffer`: the word holding the scratch sector buffer's address, and the buffer.
inline constexpr u32 kBufferWord = 0x8c134ad8;
inline constexpr u32 kBuffer = 0x8c132a60;

}  // namespace orvex::gen::sound::stream_pack
