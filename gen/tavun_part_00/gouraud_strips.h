#pragma once

// Gouraud-shaded, untextured polygon strips with packed colours: the begin, vertex and end of
// the open-primitive protocol, and the one-call strip from model space with its transform and
// projection.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c014cd8);  // begin: r4 = 0 opaque, else translucent; r0 = after the header
TAVUN_DECLARE(fn_8c015478);  // begin: r4 = 1 translucent, else opaque
TAVUN_DECLARE(fn_8c014d06);  // end: commit the open-primitive write position
TAVUN_DECLARE(fn_8c014d2c);  // one strip of r5 screen-space vertices from r4
TAVUN_DECLARE(fn_8c014d88);  // one whole primitive of r5 model-space vertices from r4, list r6
TAVUN_DECLARE(fn_8c014e74);  // project r5 vertices from r4 into r6; r0 = -1 far, 1 near, 0

}  // namespace orvex::gen
