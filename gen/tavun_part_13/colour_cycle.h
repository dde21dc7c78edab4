#pragma once

// The four-key colour cycle: one blend step between neighbouring key colours per call.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dfa58);  // r4 period (u8): next colour of the cycle into cycle_colour

}  // namespace orvex::gen
