#pragma once

// The sound-object playback state machine, its pans and the stop-and-rewind.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03533c);  // hand the object's pans to its voice set
TAVUN_DECLARE(fn_8c0355ac);  // state 1: starting
TAVUN_DECLARE(fn_8c03586c);  // state 2: priming
TAVUN_DECLARE(fn_8c035970);  // state 3: playing
TAVUN_DECLARE(fn_8c0359d6);  // state 4: finishing
TAVUN_DECLARE(fn_8c0359f8);  // state 5: finished
TAVUN_DECLARE(fn_8c0359fc);  // stop and rewind
TAVUN_DECLARE(fn_8c035c94);  // one step of the object r4, then its monitor

}  // namespace orvex::gen
