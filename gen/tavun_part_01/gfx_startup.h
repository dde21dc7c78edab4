#pragma once

// Graphics library start-up, display mode set-up, vertical scale switch and shutdown, with the
// default phase-11 handler and display-mode answer hook.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c026fa0);  // dither flag for closed frames := r4; r0 = 0
TAVUN_DECLARE(fn_8c027000);  // default phase-11 handler: answer 1 into the query at r4
TAVUN_DECLARE(fn_8c027006);  // default answer hook: the last phase-11 answer into the query at r4
TAVUN_DECLARE(fn_8c02700e);  // start-up: r4 = configuration word; r0 = 0
TAVUN_DECLARE(fn_8c027160);  // display mode r4, pixel format r5, dither r6, display word r7
TAVUN_DECLARE(fn_8c0272e0);  // vertical scale request r4 (0-3); 0 or 0xeeee
TAVUN_DECLARE(fn_8c0273a0);  // shutdown; 0xeeee while a frame is open

}  // namespace orvex::gen
