#pragma once

// The text font of the game-side drawing: loading its texture, its palette, its release and the
// text colour.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c8662);  // loads the font texture set: r0 1, or -1 when the load failed
TAVUN_DECLARE(fn_8c0c86e4);  // font palette into palette RAM, text colour white: r0 the load's
TAVUN_DECLARE(fn_8c0c8748);  // releases the font's resident textures: r0 1, or -1
TAVUN_DECLARE(fn_8c0c8758);  // r4 packed ARGB: the text colour

}  // namespace orvex::gen
