#pragma once

// The arena instance of the time-sliced LZ decoder: its four state words (one decode at a time),
// the match length table of the program image and the frame's start tick. An LzBlock is a u32
// output size followed by groups of a flag byte and eight items.

#include "runtime/memory.h"

namespace orvex::gen::timed_lz {

inline constexpr u32 kArenaBlock = 0x8c1321a8;      // u32: the block being decoded
inline constexpr u32 kArenaSrc = 0x8c1321ac;        // u32: next compressed byte; 0 when done
inline constexpr u32 kArenaOut = 0x8c36a4b8;        // u32: next output byte
inline constexpr u32 kArenaRemaining = 0x8c36a4bc;  // s32: output bytes still owed
inline constexpr u32 kLengthTable = 0x8c113758;     // u8[16]
inline constexpr u32 kFrameStartTick = 0x8c27cb94;  // u32
inline constexpr u32 kGroupItems = 8;
inline constexpr u32 kLongestMatch = 16;

// The output buffer of a block of `size` bytes: (size & ~31) + 32 bytes.
constexpr u32 buffer_bytes(u32 size) { return (size & ~31u) + 32; }

}  // namespace orvex::gen::timed_lz
