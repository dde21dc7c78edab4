#pragma once

// The side panel task of the member pick and order scenes: up to three pieces of the scene's
// texture on a player's side, chosen by the panel's mode byte.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06c2a4);  // side panel task (r4 = TaskRecord)

// SidePanel, the 144-byte work record.
namespace side_panel {
inline constexpr u32 kSide = 0;     // u8: 0 left, 1 right
inline constexpr u32 kMode = 1;     // s8: 0-5, else nothing drawn
inline constexpr u32 kOriginX = 4;  // s16
inline constexpr u32 kOriginY = 6;  // s16
inline constexpr u32 kDepth = 8;    // f32
inline constexpr u32 kWorkSize = 144;
inline constexpr u32 kHidden = 0xff;
}  // namespace side_panel

}  // namespace orvex::gen
