#pragma once

// Sprite lines: segments of a fixed half-width drawn as untextured sprites, opened with a
// colour and a list, written from 2D points as polylines or point pairs, and closed.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c014888);  // begin: r4 colour, r5 list (0 opaque), fr4 half-width
TAVUN_DECLARE(fn_8c0147b4);  // r5 segments from r4 with stride r6, depth fr4
TAVUN_DECLARE(fn_8c01486c);  // polyline of r5 points from r4
TAVUN_DECLARE(fn_8c014878);  // point pairs of r5 points from r4
TAVUN_DECLARE(fn_8c0148ca);  // end: commit the open-primitive write position

}  // namespace orvex::gen
