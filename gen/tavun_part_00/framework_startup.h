#pragma once

// Render framework reset, defaults and initialisation, the clip reset, the frame-phase
// handlers and hook slot setters, and three small routines (border colour, a scheduler word
// pair, a jump stub).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c010cee);  // framework reset
TAVUN_DECLARE(fn_8c0110a4);  // framework defaults
TAVUN_DECLARE(fn_8c010d26);  // initialisation: r4 display mode, r5 pixel mode, r6 frame interval; r0 = 1 or -1
TAVUN_DECLARE(fn_8c0111d4);  // view centre and clip rectangle reset
TAVUN_DECLARE(fn_8c010c74);  // frame-phase 0 handler
TAVUN_DECLARE(fn_8c010c8a);  // frame-phase 5 handler
TAVUN_DECLARE(fn_8c010ca0);  // frame-phase 2 handler
TAVUN_DECLARE(fn_8c010ce6);  // frame-phase 11 handler: line step code into [r4 + 4]
TAVUN_DECLARE(fn_8c010c62);  // phase 5 hook = r4
TAVUN_DECLARE(fn_8c010c68);  // frame-begin hook = r4
TAVUN_DECLARE(fn_8c010c6e);  // frame-end hook = r4
TAVUN_DECLARE(fn_8c010b5c);  // border colour r4; r0 = 0
TAVUN_DECLARE(fn_8c010bd4);  // scheduler word pair r4, r5; r0 = 0
TAVUN_DECLARE(fn_8c010b76);  // [r15 - 4] = r4, then jump to r3

}  // namespace orvex::gen
