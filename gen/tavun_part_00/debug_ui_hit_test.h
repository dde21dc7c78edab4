#pragma once

// Finding the debug UI object under a point, and two rectangle helpers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01b264);  // hit test (object r4, point r5); r0 = deepest visible object hit, or 0
TAVUN_DECLARE(fn_8c01b35c);  // object under point r4: top layer first, then the frame; r0 = object or 0
TAVUN_DECLARE(fn_8c01b4d6);  // point r5 in rectangle r4; r0 = 1 inside
TAVUN_DECLARE(fn_8c01b50c);  // shrinks rectangle r4 by margin r5 on every side

}  // namespace orvex::gen
