#pragma once

// The member pick scene's set-up task: completes every team (computer teams, random and preset
// slots), loads and unpacks the scene's files, has its texture set and data set loaded, then
// turns into the member pick scene task; and the single-character team of a ranked opponent.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c069ad0);  // set-up task (r4 = TaskRecord, TaskList 9)
TAVUN_DECLARE(fn_8c06abe8);  // r4 player, r5 character: a team of that one character

}  // namespace orvex::gen
