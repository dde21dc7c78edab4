#pragma once

// The fighting-order scene task: title and team-size elements, the order display and order
// input tasks of both players, the order countdown, the final marks, a pause, the closing
// element and order_done.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06cae0);  // order scene task (r4 = TaskRecord, TaskList 9); steps in order_phase

}  // namespace orvex::gen
