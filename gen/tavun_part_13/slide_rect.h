#pragma once

// The sliding rectangle task and its easing step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0df9cc);  // r4 target, r5 value address, r6 divisor: r0 = 1 arrived
TAVUN_DECLARE(fn_8c0dfeb8);  // start x, y, target x, y in r4-r7, stack words: r0 = the task
TAVUN_DECLARE(fn_8c0dff4c);  // r4 task: draw the rectangle, then step it

}  // namespace orvex::gen
