#pragma once

// Helpers for a unit with a display: the display test, packing a 48 x 32 picture into the
// one-bit image in four orientations, sending an image, and two look-ups over unit records.
// Results: 0 success, -1 command failed, -2 no suitable unit.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058818);  // draw and send: r4 unit, r5 picture, r6 orientation
TAVUN_DECLARE(fn_8c05887e);  // send image: r4 unit, r5 192-byte image
TAVUN_DECLARE(fn_8c0588c8);  // display test: r4 unit; r0 = 1 or 0
TAVUN_DECLARE(fn_8c05893c);  // pack: r4 image, r5 picture, r6 orientation
TAVUN_DECLARE(fn_8c05a1bc);  // first look-up: r4 unit; r0 = a byte
TAVUN_DECLARE(fn_8c05a228);  // pack flipped (rows reversed)
TAVUN_DECLARE(fn_8c05a25a);  // pack mirrored (columns reversed)
TAVUN_DECLARE(fn_8c05a286);  // pack turned (both reversed)
TAVUN_DECLARE(fn_8c05a2b2);  // pack upright
TAVUN_DECLARE(fn_8c05a6ec);  // second look-up: r4 unit; r0 = a byte

}  // namespace orvex::gen
