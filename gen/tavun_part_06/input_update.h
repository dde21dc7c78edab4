#pragma once

// The record update: the live record of a channel from its raw record, with the mirror, the
// direction row, the button assignment and table (or the random button map), the hold
// counters, the chord word and both logs.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07b0f2);  // record update of channel r4

}  // namespace orvex::gen
