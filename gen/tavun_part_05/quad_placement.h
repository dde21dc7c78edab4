#pragma once

// Positions of an element's quad: anchor, origin mode, flips, and either a rotation about the
// anchor or a drawn size of its own.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0618ee);  // r4 = quad, r5/r6 = anchor, fr4 = z, r7 = aw; stack: ah, flags,
                             // origin mode, layer, angle (0: no rotation)
TAVUN_DECLARE(fn_8c061dae);  // r4 = quad, r5/r6 = anchor, fr4 = z, r7 = aw; stack: ah, dw, dh,
                             // flags, origin mode, layer

}  // namespace orvex::gen
