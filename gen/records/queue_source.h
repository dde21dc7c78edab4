#pragma once

// `QueueSource`: four lanes of regions held in linked `QueueNode`s from the caller's node area,
// a VoiceSource kind (voice_source.h). Its in-use flag is the byte at +4.

#include "runtime/memory.h"

namespace orvex::gen::queue_source {

inline constexpr u32 kMergeMode = 5;  // u8; 1 = merge adjacent regions, split on take
inline constexpr u32 kNodeArea = 12;
inline constexpr u32 kNodeCount = 16;
inline constexpr u32 kFreeNodes = 20;
inline constexpr u32 kLaneHeads = 24;  // 4 words
inline constexpr u32 kErrorHandler = 40;
inline constexpr u32 kErrorArg = 44;
inline constexpr u32 kSize = 48;
inline constexpr u32 kLanes = 4;

// QueueNode (16 bytes).
inline constexpr u32 kNextNode = 0, kNodeRegion = 8, kNodeSize = 16;

inline constexpr u32 kDefaultErrorHandler = 0x8c038732;

}  // namespace orvex::gen::queue_source
