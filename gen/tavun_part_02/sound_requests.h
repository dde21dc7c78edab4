#pragma once

// The sound request ring: submission, the pump towards the consumer, the service tick, the
// periodic handler and the ramp step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c031e54);  // pump
TAVUN_DECLARE(fn_8c031eb0);  // submit (r4 = request)
TAVUN_DECLARE(fn_8c0336e0);  // service tick
TAVUN_DECLARE(fn_8c033740);  // periodic handler
TAVUN_DECLARE(fn_8c0338cc);  // ramp step

}  // namespace orvex::gen
