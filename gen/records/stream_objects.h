#pragma once

// The second sound layer's block of stream-object tables and words (0x8c13f4cc to 0x8c140f00),
// as its start-up and shutdown set it.

#include "runtime/memory.h"

namespace orvex::gen::stream_objects {

inline constexpr u32 kObjectTable = 0x8c13f4cc;  // 16 records of 96 bytes
inline constexpr u32 kObjectTableBytes = 1536;
inline constexpr u32 kObjectSlots = 0x8c13facc;  // 256 words
inline constexpr u32 kObjectSlotsBytes = 1024;
inline constexpr u32 kCacheFlushFlag = 0x8c13fecc;
inline constexpr u32 kCallTraceRing = 0x8c13fed0;  // 256 entries of 16 bytes
inline constexpr u32 kCallTraceRingBytes = 4096;
inline constexpr u32 kCallTraceCounts = 0x8c140ed0;  // 16 u16
inline constexpr u32 kCallTraceCountsBytes = 32;
inline constexpr u32 kCallTraceIndex = 0x8c140ef0;
inline constexpr u32 kLoadCount = 0x8c140ef4;
inline constexpr u32 kLoadObject = 0x8c140ef8;
inline constexpr u32 kLoadIndex = 0x8c140efc;  // -1: no load in progress
inline constexpr u32 kBlockEnd = 0x8c140f00;

}  // namespace orvex::gen::stream_objects
