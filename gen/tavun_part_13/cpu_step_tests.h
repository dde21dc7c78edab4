#pragma once

// Step routines of the computer opponent that end a step on an event or a run-out countdown
// (r4 class, r5 offset, r6 fighter), and the empty action routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e84de);  // r4 offset, r5 fighter: does nothing
TAVUN_DECLARE(fn_8c0e8670);  // opponent-side reach or action flag by offset % 5, else countdown
TAVUN_DECLARE(fn_8c0e880a);  // a latched event or a run-out countdown: r0 = 2
TAVUN_DECLARE(fn_8c0e886c);  // own state flags by offset % 3, countdown run-outs repeated

}  // namespace orvex::gen
