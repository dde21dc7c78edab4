#pragma once

// GfxDriverBlock and GfxDriverNode: the graphics library's module list at guest 0x8c15b164.
// The block's operations are routine words that modules load and call.

#include "runtime/memory.h"

namespace orvex::gen::gfx_driver {

inline constexpr u32 kBlock = 0x8c15b164;
inline constexpr u32 kBlockSize = 24;
inline constexpr u32 kDescription = 0;  // the driver description record
inline constexpr u32 kFirstNode = 4;
inline constexpr u32 kWalk = 8;
inline constexpr u32 kDetachAll = 16;
inline constexpr u32 kAttach = 20;

inline constexpr u32 kDescriptionRecord = 0x8c15b17c;  // 12 bytes

// Node.
inline constexpr u32 kNodeBlock = 0;
inline constexpr u32 kNodeNext = 4;
inline constexpr u32 kNodeState = 8;
inline constexpr u32 kNodeAttach = 12;  // 0 = none
inline constexpr u32 kNodeDetach = 20;  // 0 = none

// The nodes the set-up attaches, and their state records.
inline constexpr u32 kDisplayNode = 0x8c148a78, kDisplayRecord = 0x8c148a90;
inline constexpr u32 kCoreNode = 0x8c15b188, kCoreRecord = 0x8c15b1a0;

}  // namespace orvex::gen::gfx_driver
