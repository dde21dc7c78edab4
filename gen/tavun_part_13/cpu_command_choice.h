#pragma once

// The computer opponent's weighted command choice from its character's data, and the command
// issue with its follow-up values.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e806c);  // r4 command index, r5 fighter: issue, clock and follow-up
TAVUN_DECLARE(fn_8c0e82d0);  // r4 row, r5 fighter: draws a command kind and dispatches it

}  // namespace orvex::gen
