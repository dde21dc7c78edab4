#pragma once

// Formatted text drawn with the 16-pixel font.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e0304);  // r4 alpha; stack x, y, format, values: r0 = the text's length
TAVUN_DECLARE(fn_8c0e0484);  // r4 x, r5 y, r6 character, r7 alpha: one glyph quad

}  // namespace orvex::gen
