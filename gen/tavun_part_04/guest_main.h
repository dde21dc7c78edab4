#pragma once

// Guest main, the system initialisation and shutdown lists, the game set-up and teardown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05a8fc);  // system initialisation list
TAVUN_DECLARE(fn_8c05a9c0);  // system shutdown list
TAVUN_DECLARE(fn_8c05aa20);  // the init arrays
TAVUN_DECLARE(fn_8c05aa2e);  // the fini arrays
TAVUN_DECLARE(fn_8c05aa44);  // guest main
TAVUN_DECLARE(fn_8c05ac40);  // the initialisation list
TAVUN_DECLARE(fn_8c05ac54);  // the shutdown list, then the board main loop
TAVUN_DECLARE(fn_8c05ac6e);  // game set-up
TAVUN_DECLARE(fn_8c05af20);  // game teardown
TAVUN_DECLARE(fn_8c05aff4);  // empty board callback
TAVUN_DECLARE(fn_8c05b098);  // board game defaults

}  // namespace orvex::gen
