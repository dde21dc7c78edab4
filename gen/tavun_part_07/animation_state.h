#pragma once

// The AnimationState: initialisation, frame reset, animation requests and starts, the fast
// timer and the decoder's 16-bit operand reader.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c082310);  // r0 = the s16 at the cursor *r4; the cursor advances by 2
TAVUN_DECLARE(fn_8c082330);  // frame reset of the AnimationState r4
TAVUN_DECLARE(fn_8c0823c0);  // initialise the AnimationState r4
TAVUN_DECLARE(fn_8c0825e4);  // request animation r4 on the AnimationState r5
TAVUN_DECLARE(fn_8c082664);  // start the requested animation of r4 from section r5; 1 or -1
TAVUN_DECLARE(fn_8c0826e4);  // fast timer of r4 on (r5 != 0) or off

}  // namespace orvex::gen
