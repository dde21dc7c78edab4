#pragma once

// Tick measurement helpers: start and stop stamps, their on-screen readout, and the time since
// start-up as a float.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c094fd8);  // start stamp
TAVUN_DECLARE(fn_8c094ff4);  // stop stamp
TAVUN_DECLARE(fn_8c095010);  // readout of the scaled interval at text cell (1, 1)
TAVUN_DECLARE(fn_8c095064);  // fr0 = scaled ticks since start-up / the divisor at 0x8c0950c8

}  // namespace orvex::gen
