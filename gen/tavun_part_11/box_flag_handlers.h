#pragma once

// a029 handlers that create no effect: flag bits on the target's first four collision boxes
// (one also dropping the opposite side's tracked effect), and a screen shake by index.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c24cc);  // a029 handler: box flag bit 3 on boxes 0-3; r0 = 0
TAVUN_DECLARE(fn_8c0c2524);  // a029 handler: box flag bit 4, the opposite side forgets; r0 = 0
TAVUN_DECLARE(fn_8c0c2954);  // a029 handler: screen shake of strength n - 22; r0 = 0

}  // namespace orvex::gen
