#pragma once

// Coin inputs and coin meters, the service credit switches, and the small switches of the
// board: coin step off, board program flag and software reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f4b24);  // clear the coin input state
TAVUN_DECLARE(fn_8c0f4bc8);  // coin sample
TAVUN_DECLARE(fn_8c0f4c14);  // r0 = coin_fault
TAVUN_DECLARE(fn_8c0f4c38);  // coin step
TAVUN_DECLARE(fn_8c0f4f54);  // r0 = coin switch of slot r4 (1-4) closed
TAVUN_DECLARE(fn_8c0f5246);  // r0 = coin_step_enable

TAVUN_DECLARE(fn_8c0f4fdc);  // shared service step
TAVUN_DECLARE(fn_8c0f50fc);  // per-slot service step

TAVUN_DECLARE(fn_8c0f4ed0);  // coin step off
TAVUN_DECLARE(fn_8c0f8ce8);  // board_program_active = 1
TAVUN_DECLARE(fn_8c0f8cf2);  // r0 = board_program_active, r1 = its address
TAVUN_DECLARE(fn_8c0f65e8);  // software reset through SB_SFRES

}  // namespace orvex::gen
