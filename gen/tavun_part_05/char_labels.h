#pragma once

// The character label and team icon tasks of the character selection: each frame they draw
// what the player's selection task publishes (the shown character's label or a roulette label,
// and an icon per filled team slot).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c068e1c);  // character label task (r4 = TaskRecord)
TAVUN_DECLARE(fn_8c069364);  // team icon task (r4 = TaskRecord)

// OverlayData, the 12-byte work record of both tasks.
namespace overlay {
inline constexpr u32 kPlayer = 0x00;  // u32
inline constexpr u32 kX = 0x04;       // s16
inline constexpr u32 kY = 0x06;       // s16
inline constexpr u32 kDepth = 0x08;   // f32
inline constexpr u32 kWorkSize = 12;
}  // namespace overlay

}  // namespace orvex::gen
