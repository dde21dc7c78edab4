#pragma once

// Start-up of the TA transfer machinery: the descriptor pool emptied, the completion and
// overflow handlers placed in the graphics interrupt table, the texture-memory bus widths set.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0428e0);  // r0 = 0; runs with SR.IMASK at 15

}  // namespace orvex::gen
