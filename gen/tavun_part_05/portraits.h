#pragma once

// The portrait task of the character selection: a backdrop turning one step a frame and, in
// front of it, the portrait of the player's shown character in the player's palette bank.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c068b40);  // portrait task (r4 = TaskRecord)

// PortraitData, the 16-byte work record.
namespace portrait {
inline constexpr u32 kPlayer = 0x00;  // u32
inline constexpr u32 kSpin = 0x04;    // u32: 0-359
inline constexpr u32 kX = 0x08;       // s16
inline constexpr u32 kY = 0x0a;       // s16
inline constexpr u32 kDepth = 0x0c;   // f32
inline constexpr u32 kWorkSize = 16;
}  // namespace portrait

}  // namespace orvex::gen
