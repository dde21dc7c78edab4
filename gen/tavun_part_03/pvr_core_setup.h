#pragma once

// PVR core detection and the core registers' start-up state, the wait for the start of a
// frame, and the query of the last texture transfer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0425c0);  // r0 = the serial of the last texture transfer
TAVUN_DECLARE(fn_8c0454c0);  // wait for scan line 0 after a non-zero line, 15625 ticks at most; r0 = 0
TAVUN_DECLARE(fn_8c045560);  // r4 = configuration word; r0 = 0 (an unsupported core stops for good)

}  // namespace orvex::gen
