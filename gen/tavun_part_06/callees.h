#pragma once

// Guest routines the fighter control calls that have no translation yet; calls go by address.

#include "runtime/memory.h"

namespace orvex::gen::fighter_callees {

inline constexpr u32 kInputChannel = 0x8c07a3e2;    // r4 descriptor: the input channel
inline constexpr u32 kInputWord = 0x8c07a47e;       // r4 channel, r5 field: the input word
inline constexpr u32 kPressedField = 1;             // the pressed word
inline constexpr u32 kMirrorField = 4;              // the mirror word
inline constexpr u32 kClassification = 0x8c0b6440;  // r4 actor, r5 action, r6 mode: 0 when refused
inline constexpr u32 kActionCheck = 0x8c07f6c0;     // translated (fn_8c07f6c0): called direct
inline constexpr u32 kCommandMatch = 0x8c080e08;    // r4 actor: u16 action of its table, or 0xffff

}  // namespace orvex::gen::fighter_callees
