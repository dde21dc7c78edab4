#pragma once

// Steps of the computer opponent's branch routines that each end in one command routine call.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e4896);  // r4 fighter: attack button of the chosen reaction
TAVUN_DECLARE(fn_8c0e4920);  // r4 fighter: switch to the team member picked, when allowed
TAVUN_DECLARE(fn_8c0e4a08);  // r4 fighter: reaction to the opposing side in its mode

}  // namespace orvex::gen
