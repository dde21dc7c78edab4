#pragma once

// State queries of the computer opponent: the fighter's three-way stance, the fighters a side
// has lost, whether a partner could change in, and the corner relation at the stage limits.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e5a30);  // r4 fighter: 0 (bit 29 of state_flags_48c), 1 (bit 30), else 2
TAVUN_DECLARE(fn_8c0e5fc0);  // r4 side: 3 minus the side's fighters in play
TAVUN_DECLARE(fn_8c0e60c6);  // r4 fighter, r5 position: 1 when a partner switch is possible
TAVUN_DECLARE(fn_8c0e6134);  // r4 fighter: 1 when a partner switch is possible
TAVUN_DECLARE(fn_8c0e6194);  // r4, r5 x words, r6, r7 margins: corner relation 0, 1 or 2

}  // namespace orvex::gen
