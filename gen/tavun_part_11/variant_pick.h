#pragma once

// The variant of an action an actor performs: the first rule of the character's rule list for
// the mode that applies, then a pressed button (mode 2) or a random pick among its variants.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bd39e);  // r4 mode, r5 descriptor, r6 selector: variant 0-4, 0 or -1

}  // namespace orvex::gen
