#pragma once

// The board program: its main loop, start-up and shutdown, the coin meter check of its frames,
// the stored sound level, and the board option record's accessors.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f8a52);  // board program: r4 port kinds, r5 display mode code
TAVUN_DECLARE(fn_8c0f88a8);  // board program start-up
TAVUN_DECLARE(fn_8c0f8a38);  // board program shutdown, ending in the software reset
TAVUN_DECLARE(fn_8c0f4f14);  // r0 = 1 while a coin meter pulse is on
TAVUN_DECLARE(fn_8c0f675c);  // sends the stored sound level
TAVUN_DECLARE(fn_8c0f91bc);  // copies the board option record to r4
TAVUN_DECLARE(fn_8c0f91ee);  // r0 = the board option record

}  // namespace orvex::gen
