#pragma once

// Fog parameter staging: density, colour and table are kept in images with pending bits that
// the lower library's fog flush writes to the hardware at the next render start.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c025da0);  // fog density := r4; r0 = 0
TAVUN_DECLARE(fn_8c025de0);  // fog colour := the first stacked word; r0 = 0
TAVUN_DECLARE(fn_8c025e20);  // fog table from the 128 floats at r4; r0 = 0

}  // namespace orvex::gen
