#pragma once

// The stage flag word's show/hide request and the screen shake.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c086f54);  // r4 0 hides, 1 shows the stage; background request; r0 = flags
TAVUN_DECLARE(fn_8c086fe0);  // starts a screen shake of strength r4 (0 to 2)
TAVUN_DECLARE(fn_8c08709e);  // one shake step: reversals, offsets, the end of the shake

}  // namespace orvex::gen
