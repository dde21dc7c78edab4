#pragma once

// Bringing the debug UI up and taking it down.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01aac8);  // the root's allocation: on to the caller-recording allocation
TAVUN_DECLARE(fn_8c01ad98);  // start-up (configuration r4 or 0); r0 = the input handler's handle
TAVUN_DECLARE(fn_8c01afe0);  // shut-down

}  // namespace orvex::gen
