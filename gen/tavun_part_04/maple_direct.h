#pragma once

// Entries appended to the command table without per-unit bookkeeping: a direct frame (no busy
// check, no ticket) and the one-word stop entry of a port with its two pass-through routines.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c050f58);  // direct frame: the queue's arguments; r0 = 0
TAVUN_DECLARE(fn_8c05128c);  // port entry for port r4; r0 = 0
TAVUN_DECLARE(fn_8c052524);  // passes r4 to fn_8c052540
TAVUN_DECLARE(fn_8c052540);  // passes r4 to fn_8c05128c

}  // namespace orvex::gen
