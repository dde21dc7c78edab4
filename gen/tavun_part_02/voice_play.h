#pragma once

// Voice play control: play, stop, the input and output switches and the end of input.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c036b9a);  // play
TAVUN_DECLARE(fn_8c036be8);  // empty
TAVUN_DECLARE(fn_8c036bec);  // stop
TAVUN_DECLARE(fn_8c036c3c);  // end of input
TAVUN_DECLARE(fn_8c036f5e);  // input switch: r5 = 1 on, 0 off
TAVUN_DECLARE(fn_8c037036);  // output switch: r5 = 1 start, 0 stop

}  // namespace orvex::gen
