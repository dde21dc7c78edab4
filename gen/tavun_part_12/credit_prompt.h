#pragma once

// The flashing credit prompt of the credit monitor: its driver and the page of the scenes
// outside 0x300-0x3ff (r4 = BoardSettings copy, r5 = CoinState copy).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d4b20);  // prompt driver
TAVUN_DECLARE(fn_8c0d4b9c);  // prompt page

}  // namespace orvex::gen
