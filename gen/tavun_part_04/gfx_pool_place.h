#pragma once

// Placing a block of texture memory in the pool: first fit, a fit that avoids crossing
// 2048-byte boundaries, and a claim of a given range. r4 = extra flag bits, r5 = bytes, r6 =
// owner word (it receives the start; for the claim it holds the wanted start), r7 = area;
// r0 = 0 placed, 3 not placed.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c053c80);  // claim at the owner word's offset
TAVUN_DECLARE(fn_8c053ece);  // first fit
TAVUN_DECLARE(fn_8c053ffe);  // boundary-aware fit

}  // namespace orvex::gen
