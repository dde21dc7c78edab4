#pragma once

// Action class mask tests: membership of an action's class in the allowed classes, and the
// refusal of a follow-up action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07d8ec);  // membership: r4 actor, r5 action, r6 mode; 1 allowed
TAVUN_DECLARE(fn_8c07da5a);  // refusal: r4 actor, r5 action, r6 link code, r7 mode; 1 refuse

}  // namespace orvex::gen
