#pragma once

// Button condition tests: button sets against a required and an allowed set, hold counters,
// repeated presses, and the button parts of a command entry.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07bf58);  // r4 tested, r5 required, r6 allowed, r7 all: 1 or 0
TAVUN_DECLARE(fn_8c07bfec);  // r4 channel, r5 mask, r6 hold threshold, r7 all: 1 or 0

}  // namespace orvex::gen
