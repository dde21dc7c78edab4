#pragma once

// The handlers of a side's team task: the per-frame team step (with the two rows that enter it
// at its slot loop) and the short handler that only counts the side's progress.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c074710);  // r4 the team task: clear the fighter's contact bit 5, count progress
TAVUN_DECLARE(fn_8c074768);  // r4 the team task: the team step
TAVUN_DECLARE(fn_8c0747a0);  // the team step's slot loop body, on its frame
TAVUN_DECLARE(fn_8c0747cc);  // the team step's slot loop head, on its frame, to the step's end

}  // namespace orvex::gen
