#pragma once

// The scene stream module's texture set-up task, its choice of the next segment to show, the
// frame budget check and the readiness query of the root scene task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d86c0);  // texture set-up task (TaskList 253)
TAVUN_DECLARE(fn_8c0d88f8);  // r0 = next segment to set up, or -1
TAVUN_DECLARE(fn_8c0d8f18);  // r4 = budget: r0 = -1 when the frame's budget is spent, else 0
TAVUN_DECLARE(fn_8c0d94b8);  // r0 = the loop command once the scene may start its list, else 0

}  // namespace orvex::gen
