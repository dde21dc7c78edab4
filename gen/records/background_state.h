#pragma once

// BackgroundStateBlock: the work block at 0x8c369ea0 that the game's draw helpers share. Only the
// fields named here are known.

#include "runtime/memory.h"

namespace orvex::gen::background_state {

inline constexpr u32 kBlock = 0x8c369ea0;
inline constexpr u32 kSpriteRegionTable = 300;  // u32: region table of the one-call sprite draw

}  // namespace orvex::gen::background_state
