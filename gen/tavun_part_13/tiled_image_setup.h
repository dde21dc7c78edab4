#pragma once

// A tiled image's palette upload and its texture set: built and made resident at once, or built
// once and loaded in time slices over several calls.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0de6c2);  // r4 = image, r5 = palette bank: uploads the image's palette
TAVUN_DECLARE(fn_8c0de74c);  // r4 image, r5 TextureSet, r6 bank, r7 + stack word first number
TAVUN_DECLARE(fn_8c0de954);  // the same, time-sliced: r0 = the table once loaded, else 0

}  // namespace orvex::gen
