#pragma once

// The graphics status query, the frame hold setting and the pipeline drain and reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02a060);  // frame hold setting n = r4; r0 = 0
TAVUN_DECLARE(fn_8c02a0a0);  // status groups of the mask at r4 +0 into the record at r4; r0 = 0
TAVUN_DECLARE(fn_8c02a200);  // waits for an empty frame list, then resets the core; r0 = 0

}  // namespace orvex::gen
