#pragma once

// Action-script opcodes that steer the actor towards an anchor point held relative to its owner
// or its opponent, by the homing or the turning approach: 0xA048 to 0xA04B.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09a4c6);  // 0xA048: owner, homing
TAVUN_DECLARE(fn_8c09a5d0);  // 0xA049: opponent, homing
TAVUN_DECLARE(fn_8c09a6e0);  // 0xA04A: owner, turning
TAVUN_DECLARE(fn_8c09a7e8);  // 0xA04B: opponent, turning

}  // namespace orvex::gen
