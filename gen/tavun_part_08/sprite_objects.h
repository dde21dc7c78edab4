#pragma once

// Sprite objects (the drawing record of every actor) and the per-frame draw list of pictures.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c092c28);  // initialise the SpriteObject at r4
TAVUN_DECLARE(fn_8c0939b0);  // initialise r4, then texture set r5 and character data r6; r0 = 0
TAVUN_DECLARE(fn_8c0939de);  // the four base colours = r5, offset colours = r6
TAVUN_DECLARE(fn_8c092cb0);  // empty the draw list
TAVUN_DECLARE(fn_8c092cfc);  // append item r4 with tag r5; r0 = 1 appended, 0 refused

}  // namespace orvex::gen
