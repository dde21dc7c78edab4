#pragma once

// Command situation checks: entry checks of a command against script bits, state bits, the
// screen edge, the opponent's state and the positions of both fighters. Each takes r4 actor,
// r5 CommandEntry and returns 1 to let the command pass.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07eb0a);  // script bits
TAVUN_DECLARE(fn_8c07ebe2);  // state bits and screen edge
TAVUN_DECLARE(fn_8c07ecb6);  // opponent state
TAVUN_DECLARE(fn_8c07ed36);  // distance and vertical positions
TAVUN_DECLARE(fn_8c07ee80);  // no condition: always 1

}  // namespace orvex::gen
