#pragma once

// The member pick controller: per player, it links the member pick task to the side panel and
// slot panels, removes the slot panels once the pick is made and plays the picked member's
// elements, then reports 0x30 in its phase.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06acf4);  // pick controller task (r4 = TaskRecord)

// PickControl, the 12-byte work record.
namespace pick_control {
inline constexpr u32 kPlayer = 0;   // u8
inline constexpr u32 kPhase = 1;    // u8: 0, 1, 2, 3, 0x30 finished
inline constexpr u32 kWord4 = 4;    // u32, written 0, not read
inline constexpr u32 kElement = 8;  // u8: the closing element waited for
inline constexpr u32 kWorkSize = 12;
inline constexpr u32 kFinished = 0x30;
}  // namespace pick_control

}  // namespace orvex::gen
