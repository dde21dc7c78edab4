#pragma once

// The camera's step computations: the default horizontal and vertical steps and the steps toward
// a stage x or a camera_y value. Each returns the step in r0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0db6e8);  // default horizontal step, -16 to 16
TAVUN_DECLARE(fn_8c0db9e0);  // default vertical step, -16 to 16
TAVUN_DECLARE(fn_8c0dbaf0);  // r4 = camera_y to move toward: step -16 to 16
TAVUN_DECLARE(fn_8c0dbb2c);  // r4 = stage x for the middle of the view: step -32 to 32

}  // namespace orvex::gen
