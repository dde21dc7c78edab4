#pragma once

// `RingSource`: a byte ring with an overhang mirror, a VoiceSource kind (voice_source.h).

#include "runtime/memory.h"

namespace orvex::gen::ring_source {

inline constexpr u32 kDataBytes = 12;   // lane 1 count
inline constexpr u32 kSpaceBytes = 16;  // lane 0 count
inline constexpr u32 kSpacePos = 20;
inline constexpr u32 kDataPos = 24;
inline constexpr u32 kRingBase = 28;
inline constexpr u32 kRingSize = 32;
inline constexpr u32 kOverhang = 36;
inline constexpr u32 kErrorHandler = 40;
inline constexpr u32 kErrorArg = 44;
inline constexpr u32 kSize = 48;

inline constexpr u32 kDefaultErrorHandler = 0x8c0382c6;

}  // namespace orvex::gen::ring_source
