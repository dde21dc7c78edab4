#pragma once

// The a029 actor list (actors placed beside their owners once per frame) and the reset of the
// global a029 effect bookkeeping.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c5da4);  // reset the actor list, side records and effect globals
TAVUN_DECLARE(fn_8c0c5eb8);  // the same
TAVUN_DECLARE(fn_8c0c62d6);  // r4 task (0 ignored), r5 / r6 offsets: list its actor, set offsets

}  // namespace orvex::gen
