#pragma once

// The near-plane triangle clipper: the part of one projected triangle beyond the near limit,
// written as a strip of three or four vertices.

#include "gen/guest.h"

namespace orvex::gen {

// r4, r5, r6 = ProjectedVertex records A, B, C; r7 = write position; r0 = r7 = the position
// behind the last block.
TAVUN_DECLARE(fn_8c0159f4);

}  // namespace orvex::gen
