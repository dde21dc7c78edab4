#pragma once

// Sprite quads: a SpriteQuad built once from its region and pivot, then drawn rotated and scaled
// about the pivot at its 16.16 position.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dec08);  // r4 SpriteQuad: build its corners
TAVUN_DECLARE(fn_8c0dee26);  // r4 SpriteQuad, r5 template, r6 region table: fill and build
TAVUN_DECLARE(fn_8c0deee6);  // r4 SpriteQuad, r5 texture set: draw
TAVUN_DECLARE(fn_8c0df8ac);  // one-call draw from register and stack arguments

}  // namespace orvex::gen
