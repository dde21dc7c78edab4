#pragma once

// Drawing of the per-frame draw list: textured quads, colour quads, discs and tiled grids.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c092dee);  // draw every queued item in list order (table fog when asked for)
TAVUN_DECLARE(fn_8c092fe0);  // disc of item r4, centred on its corner 0
TAVUN_DECLARE(fn_8c093054);  // tiled grid of item r4

}  // namespace orvex::gen
