#pragma once

// GfxPassState (also known as GfxState): the frame scheduler's render-pass state at guest
// 0x8c14a238. Only the words used so far are named.

#include "runtime/memory.h"

namespace orvex::gen::gfx_pass_state {

inline constexpr u32 kBase = 0x8c14a238;

// The tile window, inclusive bounds: tiles outside it are marked by the tile order callbacks.
inline constexpr u32 kWindowLowColumn = 2372;
inline constexpr u32 kWindowLowRow = 2376;
inline constexpr u32 kWindowHighColumn = 2380;
inline constexpr u32 kWindowHighRow = 2384;

}  // namespace orvex::gen::gfx_pass_state

namespace orvex::gen {
namespace gfx_state = gfx_pass_state;
}
