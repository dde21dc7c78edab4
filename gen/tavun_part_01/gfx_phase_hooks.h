#pragma once

// Frame-phase registrars, the horizontal-blank and strip-hazard handlers, the empty phase-8
// default, and the vertical-blank wait with the two routines that wait before changing the
// display.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c026da0);               // phase 0 := (r4, r5)
TAVUN_DECLARE(fn_8c026de0);               // phase 5 := (r4, r5)
TAVUN_DECLARE(fn_8c026e20);               // phase 8 := (r4, the phase-8 code word)
TAVUN_DECLARE(fn_8c026e60);               // phase 2 := (r4, r5)
TAVUN_DECLARE(fn_8c026ea0);               // phase 11 := (r4, the display-mode query)
TAVUN_DECLARE(fn_8c026ee0);               // phase 12 := (r4, r5)
TAVUN_DECLARE(fn_8c026f20);               // after a vertical blank, the display position r4, r5
TAVUN_DECLARE(fn_8c026f60);               // after a vertical blank, the display blanked (r4 = 1) or shown
TAVUN_DECLARE(gfx_hblank_in_handler);     // graphics event 30: phase 2; r0 = 1
TAVUN_DECLARE(gfx_hazard_strip_handler);  // graphics event 26: phase 4; r0 = 1
TAVUN_DECLARE(fn_8c026ffc);               // the empty phase-8 default
TAVUN_DECLARE(fn_8c027400);               // vertical-blank wait; r0 = 0, or 0xeeee on time-out

}  // namespace orvex::gen
