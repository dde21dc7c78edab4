#pragma once

// The palette inspection screen: the per-frame step, the palette grids and their swatches.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cffa8);  // r4 x, r5 y, r6 width, r7 height, stacked colour: filled rectangle
TAVUN_DECLARE(fn_8c0d0094);  // r4 x0, r5 y0, r6 block: primary and alternative grids
TAVUN_DECLARE(fn_8c0d0206);  // r4 the screen's task: one frame of the screen

}  // namespace orvex::gen
