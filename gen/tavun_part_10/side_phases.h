#pragma once

// The side task's phase handlers during a fight round (r4 the side task: member placement,
// fight-start wait, intro with skip, round end, skip check) and the scripted member step with
// the module's empty routines.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0afdb0);  // member placement
TAVUN_DECLARE(fn_8c0aff80);  // fight-start wait
TAVUN_DECLARE(fn_8c0affd0);  // intro with skip
TAVUN_DECLARE(fn_8c0b03f0);  // round end
TAVUN_DECLARE(fn_8c0b0680);  // skip check
TAVUN_DECLARE(fn_8c0b07da);  // scripted member step: r4 the member task
TAVUN_DECLARE(fn_8c0afda8);  // empty
TAVUN_DECLARE(fn_8c0afdac);  // empty
TAVUN_DECLARE(fn_8c0b07d0);  // empty, one argument
TAVUN_DECLARE(fn_8c0b0894);  // empty, one argument

}  // namespace orvex::gen
