#pragma once

// The order input task of the fighting-order scene: a human player fixes the order of the team
// with the column buttons (or an automatic order, or the time-out); a computer player gets a
// random order on its first frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06d89c);  // order input task (r4 = TaskRecord); the host finds it by address

// OrderChoice, the 5-byte work record (offsets the host reads too).
namespace order_choice {
inline constexpr u32 kPlayer = 0;     // u8
inline constexpr u32 kCount = 1;      // s8: positions fixed so far; 3 once complete
inline constexpr u32 kTaken = 2;      // u8: bit c = column c used
inline constexpr u32 kDone = 3;       // u8
inline constexpr u32 kAutoOrder = 4;  // u8: bit 7 running, bits 0-6 the pattern row
inline constexpr u32 kWorkSize = 5;
inline constexpr u32 kHandler = 0x8c06d89c;
inline constexpr u32 kTaskList = 11;
}  // namespace order_choice

}  // namespace orvex::gen
