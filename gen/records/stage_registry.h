#pragma once

// StageObjectRegistry: the stage objects registered for drawing in the current frame, emptied by
// the per-frame registry pass.

#include "runtime/memory.h"

namespace orvex::gen::stage {

inline constexpr u32 kRegistry = 0x8c217d40;
inline constexpr u32 kRegistryCount = 0x8c217d40;    // u32
inline constexpr u32 kRegistryEntries = 0x8c217d44;  // u32[64]: StageObjectRecord addresses
inline constexpr u32 kRegistryRoom = 64;

}  // namespace orvex::gen::stage
