#pragma once

// Button entry checks of a command: the button condition at a frame distance, the hold or
// rapid-input condition, and the rapid-input test they use.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07dd9c);  // r4 actor, r5 CommandEntry: button condition at a frame distance
TAVUN_DECLARE(fn_8c07dea8);  // r4 actor, r5 CommandEntry: hold or rapid-input condition
TAVUN_DECLARE(fn_8c07f570);  // r4 channel, r5 mask, r6 press rate, r7 all: rapid input

}  // namespace orvex::gen
