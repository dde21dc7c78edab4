#pragma once

// The member pick scene task: opening elements, the per-player tasks of the pick, the countdown
// and pick_done once both pick controllers have finished.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06a218);  // member pick scene task (r4 = TaskRecord, TaskList 9)

}  // namespace orvex::gen
