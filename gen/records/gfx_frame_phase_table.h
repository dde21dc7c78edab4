#pragma once

// GfxFramePhaseTable: the graphics library's frame-phase handlers at guest 0x8c148e6c, 136
// bytes, and its driver node. Entry i (0-15) is (handler, argument); a handler runs with
// r4 = its argument.

#include "runtime/memory.h"

namespace orvex::gen::gfx_frame_phase_table {

inline constexpr u32 kBase = 0x8c148e6c;
inline constexpr u32 kCount = 0;           // 16
inline constexpr u32 kDefaultHandler = 4;  // 0x8c0429e0 after the attach
inline constexpr u32 kEntries = 8;
inline constexpr u32 kEntrySize = 8;
inline constexpr u32 kHandler = 0;
inline constexpr u32 kArgument = 4;
inline constexpr u32 kEntryCount = 16;

inline constexpr u32 kNode = 0x8c148e54;  // its GfxDriverNode

}  // namespace orvex::gen::gfx_frame_phase_table
