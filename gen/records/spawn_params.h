#pragma once

// The spawn parameters that the spawn set-up operation of the object scripts writes and the
// random spawn reads; shared by every stage object.

#include "runtime/memory.h"

namespace orvex::gen::spawn_params {

inline constexpr u32 kOffsetX = 0x8c217f20;  // s16
inline constexpr u32 kOffsetY = 0x8c217f22;  // s16
inline constexpr u32 kSpreadX = 0x8c217f24;  // u16: half-width
inline constexpr u32 kSpreadY = 0x8c217f26;  // u16: half-height
inline constexpr u32 kParamByte = 0x8c217f28;  // u8: read by nothing

}  // namespace orvex::gen::spawn_params
