#pragma once

// Sound object positions, pause and the step while paused.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01def2);  // stream position: r4 object, r5 position word, r6 rate word
TAVUN_DECLARE(fn_8c01df64);  // position (clock mode or stream): as fn_8c01def2
TAVUN_DECLARE(fn_8c01e110);  // scaled position of the object r4
TAVUN_DECLARE(fn_8c01e4c0);  // pause (r5 = 1) or resume the object r4
TAVUN_DECLARE(fn_8c01e5cc);  // step the paused object r4 by r5; r0 = the voice module's result

}  // namespace orvex::gen
