#pragma once

// Uploads the palettes, tile texels and texture entries of the scene image load list.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e0172);  // r4 step mask: bit 1 palette, bit 0 texels, bit 7 texture entries

}  // namespace orvex::gen
