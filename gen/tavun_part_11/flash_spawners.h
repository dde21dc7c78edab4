#pragma once

// Program-only a029 effect spawners: an effect at the default place of an effect without owner,
// with a wait count, one of them drawing a white flash frame, the other choosing its program by
// index (a black flash, or an a029 call on the opponent).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c3710);  // a029 handler, while gate bit 1 is set: white flash, wait 4
TAVUN_DECLARE(fn_8c0c37dc);  // a029 handler: program by n 51-55, wait operand / 2

}  // namespace orvex::gen
