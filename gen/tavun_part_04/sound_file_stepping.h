#pragma once

// Sound-file player stepping: chunk set-up, request, stop and acknowledge of a step, the dispatch
// to each kind's step routine, the step of every player, and the kind-0 step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04e27c);  // chunk set-up: r5 = chunk, r6 = its bytes
TAVUN_DECLARE(fn_8c04e2ce);  // request: step_state 0 -> 1
TAVUN_DECLARE(fn_8c04e2dc);  // stop: decode channel idle, step_state 0
TAVUN_DECLARE(fn_8c04e2f6);  // acknowledge a completed step
TAVUN_DECLARE(fn_8c04e5bc);  // kind-0 step
TAVUN_DECLARE(fn_8c04e634);  // step dispatch by kind
TAVUN_DECLARE(fn_8c04e676);  // step every allocated player

}  // namespace orvex::gen
