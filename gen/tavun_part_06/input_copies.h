#pragma once

// Unmapped copies of the board switches (board-input copies and raw records) and the
// hold-counter step of the live records.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07c620);  // board-input copy of slot r4
TAVUN_DECLARE(fn_8c07af54);  // raw record of channel r4
TAVUN_DECLARE(fn_8c07bad8);  // hold counters of the released buttons of live record r4 to 0

}  // namespace orvex::gen
