#pragma once

// The cell strip machinery of the actor drawing: append cells to the per-frame block pool,
// register a finished strip as a texture entry, flush and draw it, and the visibility test.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08e400);  // append cell (or the blank run) of TileStrip r4, SpriteObject r5; r0 = cell
TAVUN_DECLARE(fn_8c08e598);  // register the strip (SpriteObject r4, first block r5, TileStrip r6); r0 = entry
TAVUN_DECLARE(fn_8c08e690);  // visibility test of a sprite rectangle: always 1
TAVUN_DECLARE(fn_8c08e6e4);  // flush TileStrip r4 (SpriteObject r5, first block r6, palette r7)

}  // namespace orvex::gen
