#pragma once

// Helpers of the stage piece and object creators: per-layer depths, anchored positions and a
// quad's texture coordinates and colours.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0858c4);  // fr0 = next depth of layer r4's piece (r5 = 0) or object sequence
TAVUN_DECLARE(fn_8c085aa4);  // texture coordinates of the quad r4 from fr4-fr9; colours reset
TAVUN_DECLARE(fn_8c085b90);  // base colours of the quad r4: r5-r7, stack word 0, alpha word 1
TAVUN_DECLARE(fn_8c085c10);  // anchored position of layer r4: anchor r5 + offset r6 into r7

}  // namespace orvex::gen
