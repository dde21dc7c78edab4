#pragma once

// The power and second gauge bars of a fight side.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a6850);  // r4 side: draws the power gauge bar
TAVUN_DECLARE(fn_8c0a6a90);  // r4 side: draws the second gauge bar
TAVUN_DECLARE(fn_8c0a77c0);  // task routine: r4 = the task, work word bit 0 = side

}  // namespace orvex::gen
