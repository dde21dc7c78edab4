#pragma once

// Movement command routines of the computer opponent: (r4 class offset or value, r5 fighter).
// They enter direction and motion commands whatever the act word; with the act word set the
// call also completes the pending action and re-arms the countdown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e737a);  // r4 n: direction 6 when n / 5 is non-zero
TAVUN_DECLARE(fn_8c0e7690);  // r4 n: forward, back or a motion by n / 5 and the fighter's state
TAVUN_DECLARE(fn_8c0e7898);  // r4 v: a direction by v % 3, with motion 48 by v / 3

}  // namespace orvex::gen
