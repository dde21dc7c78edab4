#pragma once

// The two checks that hand the machine to the board program: the test-button request during
// play and the button held at power-on.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f62a8);  // r0 = -1 when a lone test press asks for the board program
TAVUN_DECLARE(fn_8c0f6380);  // r0 = 0 when port B's button 0x100 is held at power-on, else 1

}  // namespace orvex::gen
