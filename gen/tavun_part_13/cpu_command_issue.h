#pragma once

// The computer opponent's record of its opponent and the commands it enters on its fighter's
// input channel.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e4710);  // r4 fighter, r5 opponent or 0: records it and its category kind
TAVUN_DECLARE(fn_8c0e47a0);  // r4 fighter, r5 actor: marks mode 2, enters command 7 or 8
TAVUN_DECLARE(fn_8c0e483c);  // r4 fighter: enters the pending command, if any

}  // namespace orvex::gen
