#pragma once

// `BlockSource`: a block of bytes read once from start to end, a VoiceSource kind
// (voice_source.h) with only a data lane.

#include "runtime/memory.h"

namespace orvex::gen::block_source {

inline constexpr u32 kUnreadBytes = 12;  // lane 1 count
inline constexpr u32 kReadOffset = 16;
inline constexpr u32 kBlockBase = 20;
inline constexpr u32 kBlockSize = 24;
inline constexpr u32 kErrorHandler = 28;
inline constexpr u32 kErrorArg = 32;
inline constexpr u32 kSize = 36;

inline constexpr u32 kDefaultErrorHandler = 0x8c037fb2;

}  // namespace orvex::gen::block_source
