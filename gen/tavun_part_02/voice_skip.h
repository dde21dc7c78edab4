#pragma once

// Voice skip and reclaim, pause and resume.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0374a0);  // pause
TAVUN_DECLARE(fn_8c03751e);  // resume
TAVUN_DECLARE(fn_8c03758c);  // r0 = paused (0 for a null voice)
TAVUN_DECLARE(fn_8c0375ac);  // reclaim the unplayed samples of a stopped output
TAVUN_DECLARE(fn_8c03767c);  // skip r5 samples; r0 = samples skipped, or 0

}  // namespace orvex::gen
