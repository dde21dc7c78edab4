#pragma once

// One sprite drawn as a textured strip of four vertices, its two set-ups and the SpriteUvScale
// record routines.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0df1dc);  // r4 SpriteUvScale: reset (fractions 0, scales 1)
TAVUN_DECLARE(fn_8c0df224);  // r4 record, r5 corner, fr4/fr5 fractions
TAVUN_DECLARE(fn_8c0df26e);  // r4 record, fr4/fr5 scales
TAVUN_DECLARE(fn_8c0df292);  // draw: r4 region, r5 texture set, r6 mapping, r7 kind, fr4-fr8, stack
TAVUN_DECLARE(fn_8c0df798);  // set-up, square texture fr7
TAVUN_DECLARE(fn_8c0df820);  // set-up, texture width fr7 and height fr8

}  // namespace orvex::gen
