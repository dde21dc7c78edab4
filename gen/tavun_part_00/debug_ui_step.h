#pragma once

// One debug UI step: the guard check and the event processing, the drawing, and the timing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01b07e);  // guard check, then the event processing; r0 = root step result
TAVUN_DECLARE(fn_8c01b16c);  // drawing in render state 2; r0 = root step result
TAVUN_DECLARE(fn_8c01b1a4);  // one timed step; r0 = root step result

}  // namespace orvex::gen
