#pragma once

// Fade and strip transition tasks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d158c);  // fade of table entry r4; r0 = task
TAVUN_DECLARE(fn_8c0d15e0);  // fade: r4 step, r5 mode, r6 colour, r7 delay, stacked hold; r0 = task
TAVUN_DECLARE(fn_8c0d1668);  // fade task, first frame
TAVUN_DECLARE(fn_8c0d175c);  // fade task, later frames
TAVUN_DECLARE(fn_8c0d18cc);  // strips of table entry r4, user word r5; r0 = second task
TAVUN_DECLARE(fn_8c0d1974);  // strip: r4-r7 start and target, stacked size, colour, divisor, user
TAVUN_DECLARE(fn_8c0d1a12);  // strip task

}  // namespace orvex::gen
