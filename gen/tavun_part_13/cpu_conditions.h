#pragma once

// Script condition routines of the computer opponent: (r4 offset n, r5 fighter), r0 = 1 when
// the condition holds. Each keeps its own bit of cpu_flags_234 set while its condition fails.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e6444);  // situation bits of cpu_flags (n 4-7 negated, always 0)
TAVUN_DECLARE(fn_8c0e6614);  // gauge level of the fighter's side
TAVUN_DECLARE(fn_8c0e66a6);  // the side's player value at or below 0
TAVUN_DECLARE(fn_8c0e6764);  // random chance, drawn once until cpu_flags is cleared
TAVUN_DECLARE(fn_8c0e686c);  // health against the opponent's or a fixed mark
TAVUN_DECLARE(fn_8c0e6a24);  // team position, or team members left in play
TAVUN_DECLARE(fn_8c0e6c42);  // round clock at or below a mark

}  // namespace orvex::gen
