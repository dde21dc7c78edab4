#pragma once

// Approach motions: velocities that carry an actor toward its target point, straight or with a
// limited turn per call.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0970c0);  // direct approach to (target_x, target_y); r0 = 0
TAVUN_DECLARE(fn_8c0972bc);  // turning approach; r0 = 0

}  // namespace orvex::gen
