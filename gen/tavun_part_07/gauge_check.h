#pragma once

// Command gauge cost check: whether the two gauges of the fighter's side cover a command's
// costs.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07e94c);  // r4 actor, r5 CommandEntry: 1 when both gauges cover the costs

}  // namespace orvex::gen
