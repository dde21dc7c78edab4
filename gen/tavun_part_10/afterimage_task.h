#pragma once

// The afterimage task's frame step: trail shift and record, and the afterimage object spawn
// with the set-up of the object as a copy of the fighter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b6e54);  // r4 the afterimage task: one frame

}  // namespace orvex::gen
