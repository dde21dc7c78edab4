#pragma once

// Full-screen fades: one blended rectangle over the whole screen for one frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e22b8);  // r4 packed ARGB: the full-screen rectangle
TAVUN_DECLARE(fn_8c0e2360);  // r4 level: white with that alpha (above 255: 255)
TAVUN_DECLARE(fn_8c0e2398);  // r4 level: black with that alpha (above 255: 255)

}  // namespace orvex::gen
