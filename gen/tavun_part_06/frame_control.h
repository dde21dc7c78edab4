#pragma once

// The per-frame fighter control: the one-frame flags ended, the countdowns advanced.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c076870);  // r4 fighter: the frame's control step; r0 = 0x502
TAVUN_DECLARE(fn_8c076eac);  // r4 fighter: countdown +0x4fe towards 0; r0 = 0x4fe
TAVUN_DECLARE(fn_8c076ede);  // r4 fighter: countdown +0x500 towards 0; r0 = 0x500

}  // namespace orvex::gen
