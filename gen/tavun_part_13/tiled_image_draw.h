#pragma once

// Drawing a tiled image: one textured quad per tile from an anchored, scaled and optionally
// mirrored placement.

#include "gen/guest.h"

namespace orvex::gen {

// r4 image, r5 TiledImagePlacement, r6 bank selector (bit 0), r7 keys between the banks, stack
// word: nonzero allows opaque tiles.
TAVUN_DECLARE(fn_8c0de2ac);

}  // namespace orvex::gen
