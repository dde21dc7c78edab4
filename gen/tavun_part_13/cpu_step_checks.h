#pragma once

// Step check routines of the computer opponent's script: (r4 class, r5 parameter, r6 actor),
// r0 = 0 not finished, 1 finished, 2 finished and the next byte runs this frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e8962);  // wait, then watch for actions run
TAVUN_DECLARE(fn_8c0e8b8c);  // class 6: move until a distance or a screen edge
TAVUN_DECLARE(fn_8c0e8e60);  // wait for an actor condition
TAVUN_DECLARE(fn_8c0e8ee0);  // flag test that ends the script when it fails
TAVUN_DECLARE(fn_8c0e8f38);  // the class's own condition, ending the script when it fails
TAVUN_DECLARE(fn_8c0e8f94);  // parameter 0 passes

}  // namespace orvex::gen
