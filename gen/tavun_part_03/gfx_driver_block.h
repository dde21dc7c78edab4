#pragma once

// The graphics library's driver block: initialisation, attach with its membership test,
// detach-all, walk, the library's set-up and shutdown of the block, and the core-info node's
// attach routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0453f2);  // core-info node attach: clears record words +24, +20
TAVUN_DECLARE(fn_8c045404);  // set-up: block initialised, display and core nodes attached
TAVUN_DECLARE(fn_8c04543e);  // shutdown: detach-all, then the block cleared
TAVUN_DECLARE(fn_8c0535c0);  // walk of block r4; r0 = 0
TAVUN_DECLARE(fn_8c0535d4);  // detach-all of block r4; r0 = 0
TAVUN_DECLARE(fn_8c0535f8);  // r0 = 1 when node r5 with record r6 is in block r4
TAVUN_DECLARE(fn_8c05361c);  // attach node r5 with record r6 to block r4; 0 or 0xeeee
TAVUN_DECLARE(fn_8c05365e);  // block r4 initialised with description record r5

}  // namespace orvex::gen
