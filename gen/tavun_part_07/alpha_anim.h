#pragma once

// One frame of an alpha animation.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08552e);  // advance the AlphaAnimRecord r4 by one frame; r0 = 0

}  // namespace orvex::gen
