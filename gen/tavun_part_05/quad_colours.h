#pragma once

// Texture coordinates, colours and alpha of an element's quad.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0617dc);  // r4 = quad, r5-r7 = x, y, w; stack: h, W, H, colour
TAVUN_DECLARE(fn_8c061fba);  // r4 = quad, r5 = alpha: vertex 0's colour with that alpha on all

}  // namespace orvex::gen
