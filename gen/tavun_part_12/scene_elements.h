#pragma once

// The per-frame element-manager routines of scenes 0x308, 0x304, 0x305 and 0x306 (worker task
// handlers once the scene's data is loaded).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d277c);  // scene 0x308: the tally with the side's pictures
TAVUN_DECLARE(fn_8c0d3cb4);  // scene 0x304: the continue count from 20
TAVUN_DECLARE(fn_8c0d414e);  // scene 0x305: the timed choice
TAVUN_DECLARE(fn_8c0d76f8);  // scene 0x306: one element

}  // namespace orvex::gen
