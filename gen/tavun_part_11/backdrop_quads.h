#pragma once

// The quad routines of the backdrop effect: write a strip vertex, pick two vertices of a quad,
// step their colour channels with saturation, copy a quad reflecting the picked vertices.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c64fe);  // fr4-fr6 x, y, z, r4 colour: the vertex to the first stack word
TAVUN_DECLARE(fn_8c0c6550);  // r4 mode, r5 selection bytes, r6 quad: pick by y (0, 1) or x (2, 3)
TAVUN_DECLARE(fn_8c0c66a8);  // r4 quad, r5 direction, r6 mode, r7 amounts: r0 = 1 on saturation
TAVUN_DECLARE(fn_8c0c6894);  // r4 destination, r5 quad, r6 mode: copy, mode 1 reflecting

}  // namespace orvex::gen
