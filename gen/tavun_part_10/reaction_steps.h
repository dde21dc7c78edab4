#pragma once

// A fighter's per-frame task handlers while it reacts to a hit and while an action is pending.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ac13c);  // r4 task: latch and reaction countdowns, control, follow-on action
TAVUN_DECLARE(fn_8c0ac334);  // r4 task: the pending action, then the team-down check or event 3

}  // namespace orvex::gen
