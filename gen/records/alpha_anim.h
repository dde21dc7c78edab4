#pragma once

// AlphaAnimRecord: a 16-byte alpha animation embedded in the records of things drawn with a
// variable alpha (a stage layer part at +0x16, a sprite object's record at +24). Bytes are
// unsigned, the 16-bit fields signed; rates are 8.8 fixed point of which only the integer part
// is applied.

#include "runtime/memory.h"

namespace orvex::gen::alpha_anim {

inline constexpr u32 kSize = 16;
inline constexpr u32 kMode = 0;        // u8: 0 constant, 1 blink, 2 fade, 3 swing
inline constexpr u32 kLevelA = 2;      // u8: blink shown frames; swing lower bound
inline constexpr u32 kLevelB = 3;      // u8: blink hidden frames; swing upper bound
inline constexpr u32 kAlpha = 4;       // u8: the result
inline constexpr u32 kRateA = 6;       // s16
inline constexpr u32 kRateB = 8;       // s16
inline constexpr u32 kRateStepA = 10;  // s16
inline constexpr u32 kRateStepB = 12;  // s16
inline constexpr u32 kCounter = 14;    // s16: blink position in the cycle

inline constexpr u32 kModeConstant = 0, kModeBlink = 1, kModeFade = 2, kModeSwing = 3;

}  // namespace orvex::gen::alpha_anim
