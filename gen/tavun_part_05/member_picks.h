#pragma once

// The team member pick task of the member pick scene: a human player moves a highlight over
// the own team slots, jumps at random or confirms; a computer player (or a pick already made)
// takes the stored pick.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06b1e0);  // member pick task (r4 = TaskRecord)

// MemberPickData (3 bytes).
namespace member_pick {
inline constexpr u32 kPlayer = 0;  // u8
inline constexpr u32 kIndex = 1;   // s8: highlighted team slot
inline constexpr u32 kState = 2;   // s8: negative idle, 0 choosing, 1 pick made
inline constexpr u32 kWorkSize = 3;
}  // namespace member_pick

}  // namespace orvex::gen
