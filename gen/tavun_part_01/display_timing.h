#pragma once

// Display timing and register helpers of the graphics library: the displayed field, the
// horizontal-blank interrupt line, the current picture line, the bounded vertical-sync wait,
// the palette format and the Holly bus arbitration registers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c025ea0);         // Holly arbitration register r4 (0-3) := r5; 0 or 0xeeee
TAVUN_DECLARE(gfx_pvr_read_field);  // r0 = the displayed field, 0 or 1
TAVUN_DECLARE(fn_8c0266b6);         // a second copy of the interrupt-line setter
TAVUN_DECLARE(fn_8c02678c);         // horizontal-blank interrupt at line r4 of the picture; r0 = 0
TAVUN_DECLARE(fn_8c026880);         // *r4 = the current scan line relative to the picture
TAVUN_DECLARE(fn_8c026a60);         // waits for the next vertical sync, at most 250000 ticks; r0 = 0
TAVUN_DECLARE(fn_8c026b00);         // PAL_RAM_CTRL := r4; r0 = 0

}  // namespace orvex::gen
