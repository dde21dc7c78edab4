#pragma once

// The ten digit glyphs: drawn from the font into the digit set's glyph cells, and reloaded from
// those cells into texture memory. Full-width or half-width by the text mode.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f1d60);  // draws the digits of the text mode
TAVUN_DECLARE(fn_8c0f1d84);  // full-width digits 0x2330-0x2339
TAVUN_DECLARE(fn_8c0f1df4);  // half-width digits 0x2930-0x2939
TAVUN_DECLARE(fn_8c0f2ce4);  // reloads the digit textures (twin by the text mode)
TAVUN_DECLARE(fn_8c0f2d08);
TAVUN_DECLARE(fn_8c0f2d78);

}  // namespace orvex::gen
