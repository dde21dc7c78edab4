#pragma once

// Board time counters (power-on and play ticks), their conversions and the game-active flag.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f6524);  // r0 = the time record
TAVUN_DECLARE(fn_8c0f64e6);  // power-on tick
TAVUN_DECLARE(fn_8c0f67ac);  // copy the three words to r4
TAVUN_DECLARE(fn_8c0f6534);  // power-on duration into r4
TAVUN_DECLARE(fn_8c0f6654);  // power-on duration into r4 (body)
TAVUN_DECLARE(fn_8c0f68f0);  // play duration into r4
TAVUN_DECLARE(fn_8c0f6818);  // play duration into r4 (body)
TAVUN_DECLARE(fn_8c0f677a);  // game_active = 1
TAVUN_DECLARE(fn_8c0f6790);  // game_active = 0
TAVUN_DECLARE(fn_8c0f679a);  // r0 = game_active

}  // namespace orvex::gen
