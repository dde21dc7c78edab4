#pragma once

// Textured rectangles of debug UI objects: an image's texel rectangle, or four explicit
// texture-coordinate pairs with a texture header, drawn into a box as one strip.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0176a2);  // (object, box, texel rect, DebugUiTexture; colour address)
TAVUN_DECLARE(fn_8c017828);  // (object, box, eight floats u/v, header number; colour address)

}  // namespace orvex::gen
