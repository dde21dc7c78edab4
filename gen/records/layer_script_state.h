#pragma once

// LayerScriptState: the 24-byte layer-script state of a stage object (StageObjectRecord +0x124).

#include "runtime/memory.h"

namespace orvex::gen::layer_script_state {

inline constexpr u32 kSize = 24;
inline constexpr u32 kScript = 0;       // u32: next command
inline constexpr u32 kLoopPoint = 4;    // u32
inline constexpr u32 kLayerFlags = 8;   // u16
inline constexpr u32 kScriptNo = 10;    // u16
inline constexpr u32 kCmdFlags = 12;    // u16
inline constexpr u32 kCmdSelect = 14;   // u16
inline constexpr u32 kCmdCount = 16;    // u8
inline constexpr u32 kLoopCount = 17;   // u8
inline constexpr u32 kTick = 18;        // u8
inline constexpr u32 kDuration = 19;    // u8

}  // namespace orvex::gen::layer_script_state
