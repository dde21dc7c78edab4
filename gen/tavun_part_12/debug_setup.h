#pragma once

// The debug set-up loop: a set-up task edits a small record on the debug text screen, then the
// loop starts scene 0x308 in the chosen variant and comes back when it closes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d2e94);  // start: creates the set-up task (system-task handler)
TAVUN_DECLARE(fn_8c0d2ef4);  // step: waits for choice 1 or 2
TAVUN_DECLARE(fn_8c0d2f68);  // close: long reset, the saved routine back
TAVUN_DECLARE(fn_8c0d2f8a);  // set-up task: fills its record, then the debug text screen

}  // namespace orvex::gen
