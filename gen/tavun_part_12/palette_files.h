#pragma once

// Palette file loads into the palette block: the common palette and a fighter's numbered file.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cf40a);  // common palette load: r0 = 0 pending, 1 done, -1 failed
TAVUN_DECLARE(fn_8c0cf324);  // r4 team slot, r5 block: numbered palette load, as above
TAVUN_DECLARE(fn_8c0cf258);  // r4 file data, r5 block, r6 set for it, r7 set for its alternative

}  // namespace orvex::gen
