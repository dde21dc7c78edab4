#pragma once

// One character of the text font as a 16 x 16 textured quad, written as one strip.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c8ca8);  // r4 x, r5 y, r6 character: at the routine's own depth
TAVUN_DECLARE(fn_8c0c8f68);  // r4 x, r5 y, r6 character, fr4 depth

}  // namespace orvex::gen
