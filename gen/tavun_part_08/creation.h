#pragma once

// Effect and projectile creation for the action scripts' creation opcodes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0967f0);  // create an effect; r0 = 1, or 0 without a task
TAVUN_DECLARE(fn_8c096ab0);  // create a projectile; r0 = 1, or 0 without a task

}  // namespace orvex::gen
