#pragma once

// The display and frame-buffer query: r4 = code, r5 = GfxFrameBuffer or 0 (the horizontal-
// scaling flag for the tile-grid codes), r6 = result word; r0 = 0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0532e0);

}  // namespace orvex::gen
