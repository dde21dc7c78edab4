#pragma once

// Window C's drawing: a map of the 2 MB of sound RAM with a bar per loaded sound bank, and the
// common exit its early return jumps to.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05e2ae);  // r4 = window, r5 = message record; r0 = 0
TAVUN_DECLARE(fn_8c05fcf4);  // r0 = 0, the 96-byte frame released, pr popped, return

}  // namespace orvex::gen
