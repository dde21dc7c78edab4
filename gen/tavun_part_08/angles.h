#pragma once

// Angle helpers of the approach motions: vector angle, wrap, quadrant and reference angle, with
// the unit set by float constants of the program image.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c096dc2);  // fr0 = angle of the vector (fr4, fr5)
TAVUN_DECLARE(fn_8c096f44);  // fr0 = angle fr4 folded into the first interval
TAVUN_DECLARE(fn_8c096fd6);  // r0 = interval number 0-3 of the angle fr4
TAVUN_DECLARE(fn_8c097050);  // fr0 = angle fr4 brought back into one period

}  // namespace orvex::gen
