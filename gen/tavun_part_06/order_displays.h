#pragma once

// The order display task of the fighting-order scene: follows a player's order input task,
// starts the step element and the leader's mark of each fixed position, then the final marks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06d068);  // order display task (r4 = TaskRecord); the host finds it by address

// OrderDisplayWork, the 12-byte work record (offsets the host reads too).
namespace order_display {
inline constexpr u32 kPlayer = 0;       // u8
inline constexpr u32 kPhase = 1;        // u8 visual_phase
inline constexpr u32 kWord4 = 4;        // u32, 0 at each position step
inline constexpr u32 kElement = 8;      // u32: step element last started
inline constexpr u32 kWorkSize = 12;
inline constexpr u32 kHandler = 0x8c06d068;
inline constexpr u32 kTaskList = 10;
inline constexpr u32 kShown = 50;       // every position shown
inline constexpr u32 kMarks = 64;       // final marks asked for
inline constexpr u32 kFinished = 80;
}  // namespace order_display

}  // namespace orvex::gen
