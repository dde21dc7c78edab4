#pragma once

// The texture-set load table: reset, kind-0 and kind-2 registration, the idle test, the end of
// secondary loading and the copy of the counts.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c091ea0);  // reset the table: counts 0, cursor -1, every record zero with selector 255
TAVUN_DECLARE(fn_8c091f22);  // register a kind-0 record for set r4; r0 = 0, or -1 when full
TAVUN_DECLARE(fn_8c0923ec);  // register a kind-2 record (set r4, entry r5, source r6, r7, stack word)
TAVUN_DECLARE(fn_8c091e82);  // r0 = 1 when no texture-set load is in progress
TAVUN_DECLARE(fn_8c091f0c);  // end of secondary loading: clears its count when idle
TAVUN_DECLARE(fn_8c091e38);  // copy both counts for the release walk

}  // namespace orvex::gen
