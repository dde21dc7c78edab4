#pragma once

// The scripted text's glyph quad and the textured rectangle of the draw-helper texture set.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c7fd4);  // r4 text task, r5 slot: one glyph quad, scaled, placed, jittered
TAVUN_DECLARE(fn_8c0c9230);  // r4-r7 x, y, left, top, stacked right, bottom, z, divisor

}  // namespace orvex::gen
