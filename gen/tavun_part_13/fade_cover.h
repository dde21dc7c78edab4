#pragma once

// The fade cover task: a blended rectangle whose alpha fades over a number of frames.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dfbcc);  // r4 fade frames, r5 mode, r6 rgb, r7 delay, stack hold: r0 task
TAVUN_DECLARE(fn_8c0dfc44);  // r4 task: first frame, sets up the quad and the fade
TAVUN_DECLARE(fn_8c0dfd88);  // r4 task: every later frame, steps the phases and draws

}  // namespace orvex::gen
