#pragma once

// Render-framework words that the TA header writers read and the commit pointer they write.

#include "runtime/memory.h"

namespace orvex::gen::ta_header {

inline constexpr u32 kRenderStatePtr = 0x8c13d7cc;    // -> RenderStateRecord
inline constexpr u32 kWritePositionPtr = 0x8c13d7d0;  // -> write-position record
inline constexpr u32 kRenderFlags = 0x8c13d670;       // bit 10: sprite Shadow bit
inline constexpr u32 kCommitPointer = 0x8c13da3c;
// RenderStateRecord words.
inline constexpr u32 kPcw = 0, kIspTsp = 4, kTsp = 8, kTcw = 12;
// Write-position record words.
inline constexpr u32 kOpaquePosition = 0, kTranslucentPosition = 8;

// Render globals.
inline constexpr u32 kFrameInterval = 0x8c13d66c;  // s32 display frames per game frame

inline constexpr u32 kOpaqueSpritePcw = 0xa0800000;
inline constexpr u32 kTranslucentSpritePcw = 0xa2800000;

}  // namespace orvex::gen::ta_header
