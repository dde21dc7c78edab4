#pragma once

// ArenaRecord: a RAM arena's control record (48 bytes, owned by its creator). Its first 32
// bytes are the sentinel block header of the arena's free list. Blocks use the heap's 32-byte
// BlockHeader, and the arena's AllocatorTable the heap's slot order.

#include "runtime/memory.h"

namespace orvex::gen::arena {

// BlockHeader: next free block, size in 32-byte units (header included).
inline constexpr u32 kBlockNext = 0;
inline constexpr u32 kBlockSize = 4;
// AllocatorTable slots.
inline constexpr u32 kSlotAllocate = 0;
inline constexpr u32 kSlotRelease = 4;
inline constexpr u32 kSlotAllocateZeroed = 8;
inline constexpr u32 kSlotResize = 12;

inline constexpr u32 kSentinelNext = 0;
inline constexpr u32 kSentinelSize = 4;
inline constexpr u32 kCursor = 32;
inline constexpr u32 kPoolSize = 36;
inline constexpr u32 kPoolStart = 40;
inline constexpr u32 kTable = 44;
inline constexpr u32 kRecordSize = 48;

inline constexpr u32 kDefaultTable = 0x8c116c6c;  // AllocatorTable of the program image
inline constexpr u32 kAllocate = 0x8c02365c;      // the default slot 0; marks a supported arena
inline constexpr u32 kRelease = 0x8c023708;
inline constexpr u32 kAllocateZeroed = 0x8c02393e;
inline constexpr u32 kResize = 0x8c0237b0;

}  // namespace orvex::gen::arena
