#pragma once

// One-shot slot allocation and the ramps of slot parameters 0 and 1.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01cdac);  // allocate a "SHOT" slot: r4 = where the slot goes
TAVUN_DECLARE(fn_8c01d188);  // ramp parameter 1: r4 slot, r5 level (low byte), r6 duration
TAVUN_DECLARE(fn_8c01d23c);  // ramp parameter 0: as fn_8c01d188

}  // namespace orvex::gen
