#pragma once

// Scene routines of the member pick and fighting-order scenes: the two entries, the waits and
// the order step between them, the team copy into the fight fields, and the leave routine with
// its release of the scenes' resources.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c069854);  // cursor_off from the players' select_flags
TAVUN_DECLARE(fn_8c0698a8);  // entry A (scene 0x0104)
TAVUN_DECLARE(fn_8c0699bc);  // entry B (scene 0x0302)
TAVUN_DECLARE(fn_8c069a84);  // waits for pick_done
TAVUN_DECLARE(fn_8c069ab0);  // one frame, then the order step
TAVUN_DECLARE(fn_8c06ab6c);  // release of the scenes' resources
TAVUN_DECLARE(fn_8c06c91c);  // order step: creates the order scene task
TAVUN_DECLARE(fn_8c06c984);  // waits for order_done, then copies the teams
TAVUN_DECLARE(fn_8c06ca7c);  // leave routine

}  // namespace orvex::gen
