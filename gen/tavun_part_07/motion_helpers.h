#pragma once

// Small routines of the animation interpreter: the animation queries, the no-op channel
// operation, the motion block helpers with the 16.16 multiply, and the shake countdown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c083904);  // r0 = 1 when the animation of the state r4 has run out
TAVUN_DECLARE(fn_8c08392a);  // r0 = 1 when a frame was decoded in this update
TAVUN_DECLARE(fn_8c08394c);  // the no-op channel operation: r0 = 0 bytes consumed
TAVUN_DECLARE(fn_8c08408c);  // clear the motion block of the actor r4
TAVUN_DECLARE(fn_8c0840ac);  // place the actor r4 on (r5, r6), which becomes its anchor
TAVUN_DECLARE(fn_8c0840fa);  // r0 = the 16.16 value r4 times r5
TAVUN_DECLARE(fn_8c0849a0);  // clear the shake countdown r4
TAVUN_DECLARE(fn_8c0849c8);  // start the shake countdown r4 in mode r5
TAVUN_DECLARE(fn_8c084a34);  // step the shake countdown r4; r0 = its vertical offset

}  // namespace orvex::gen
