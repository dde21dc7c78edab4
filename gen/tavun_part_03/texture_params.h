#pragma once

// Texture descriptor parameters: the descriptor filled from width, height and format word,
// its data size through the four layout size routines, the size exponent of a side and the
// slot class of a small VQ texture.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c047080);  // fill descriptor r4: width r5, height r6, format word r7; r0 0 or 4
TAVUN_DECLARE(fn_8c047388);  // r0 = size exponent (0-10) of the smaller of r4, r5 (signed), or 3
TAVUN_DECLARE(fn_8c04742e);  // r0 = slot class 1-8 of the small VQ descriptor r4
TAVUN_DECLARE(fn_8c0474b0);  // data size of descriptor r4, stored and in r0
TAVUN_DECLARE(fn_8c047520);  // r0 = data size, 16-bit texels
TAVUN_DECLARE(fn_8c047572);  // r0 = data size, VQ
TAVUN_DECLARE(fn_8c0475f6);  // r0 = data size, palettised
TAVUN_DECLARE(fn_8c04769c);  // r0 = data size, small VQ

}  // namespace orvex::gen
