#pragma once

// The debug console's keyboard consoles: clear, open, close, read one key event, and the scans
// that fill each console's ring from a keyboard on the peripheral ports, with auto-repeat.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02fac0);  // clear all consoles
TAVUN_DECLARE(fn_8c02fb92);  // scan all open consoles
TAVUN_DECLARE(fn_8c02fbd2);  // scan one console: r4 record
TAVUN_DECLARE(fn_8c02fdc2);  // open: r4 unit; r0 = record, or 0
TAVUN_DECLARE(fn_8c02fe70);  // close: r4 record
TAVUN_DECLARE(fn_8c02fe80);  // read one event: r4 record; r0 = entry sign-extended, or 0
TAVUN_DECLARE(fn_8c02fef2);  // clear all consoles (second copy)

}  // namespace orvex::gen
