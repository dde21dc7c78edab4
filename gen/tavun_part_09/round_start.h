#pragma once

// The round start announcement task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a8090);  // task routine: r4 = the task, work byte +1 = state

}  // namespace orvex::gen
