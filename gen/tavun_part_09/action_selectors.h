#pragma once

// Action-candidate selectors: each tries the candidate routines of a table of the program image
// in order, with r4 = the actor, and returns the first proposal (the low 16 bits of a
// candidate's r0 other than 0xffff, sign-extended) or -1.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a4390);  // actor objects: 5 or 8 candidates by action_flags_494 bit 0
TAVUN_DECLARE(fn_8c0a4410);  // fighter input: 6, 8 or 21 candidates
TAVUN_DECLARE(fn_8c0a44b4);
TAVUN_DECLARE(fn_8c0a4518);
TAVUN_DECLARE(fn_8c0a4580);
TAVUN_DECLARE(fn_8c0a45e4);  // 6 candidates inside the view bounds, else 4
TAVUN_DECLARE(fn_8c0a466c);
TAVUN_DECLARE(fn_8c0a46d0);
TAVUN_DECLARE(fn_8c0a4734);

}  // namespace orvex::gen
