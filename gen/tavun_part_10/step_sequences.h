#pragma once

// Step sequences of the sequence actions: the step loader, the check-list runner, the per-frame
// sequence step, and the entry and per-frame callback of a sequence action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0aec7c);  // r4 actor, r5 mode byte (non-zero: record-table add): next step
TAVUN_DECLARE(fn_8c0af6a4);  // r4 actor, r5 mode byte: r0 = 1 when a check of its list holds
TAVUN_DECLARE(fn_8c0af75a);  // r4 actor, r5 mode byte (1 object step, 0 action callback)
TAVUN_DECLARE(fn_8c0af238);  // r4 the fighter's task: entry of the sequence action 50c
TAVUN_DECLARE(fn_8c0af3ec);  // r4 the fighter's task: per-frame callback of a sequence action

}  // namespace orvex::gen
