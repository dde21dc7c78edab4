#pragma once

// The computer opponent's range to its opponent: situation index, distance bands and the
// range class kept in the fighter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e55ca);  // r4 fighter: r0 = situation index 0-7
TAVUN_DECLARE(fn_8c0e54bc);  // r4 fighter, r5 record with an i16 x: r0 = band 0-4
TAVUN_DECLARE(fn_8c0e532c);  // r4 fighter: r0 = range class 0-6, stored in cpu_range_class

namespace cpu {
// Calls the look-up of sub-table k of the computer-opponent data of the fighter whose
// ActorRecord is in the frame slot (r15 + fighter_slot); r0 = its address on return to `ret`.
void look_up_cpu_data(Fn& f, u32 fighter_slot, u32 k, u32 ret);
// The opponent's row of the range table whose address is in r0.
u32 range_row(Fn& f, u32 opponent);
}  // namespace cpu

}  // namespace orvex::gen
