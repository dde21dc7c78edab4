#pragma once

// The health and stun bars of a fight side.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a6398);  // r4 side, r5 order position: draws that member's health bar
TAVUN_DECLARE(fn_8c0a6cec);  // r4 side: draws the stun bar of the side's head fighter
TAVUN_DECLARE(fn_8c0a774c);  // task routine: r4 = the task, work word bit 0 = side

}  // namespace orvex::gen
