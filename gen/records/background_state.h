#pragma once

// BackgroundStateBlock: the work block at 0x8c369ea0 that the game's draw helpers share. Only the
// fields named here are known.

#include "runtime/memory.h"

namespace orvex::gen::background_state {

inline constexpr u32 kBlock = 0x8c369ea0;
inline constexpr u32 kSpriteRegionTable = 300;  // u32: region table of the one-call sprite draw
inline constexpr u32 kLoadFile = 0x128;         // u32: open-file record of the background load, 0 = none
inline constexpr u32 kLoadStatus = 0x164;       // u8: the background load's status bits below

// Status bits of the background load.
inline constexpr u32 kLoadDone = 0x01;
inline constexpr u32 kLoadOpenFailed = 0x02;
inline constexpr u32 kLoadNoBuffer = 0x04;
inline constexpr u32 kLoadBusy = 0x80;

}  // namespace orvex::gen::background_state
