#pragma once

// Developer screens of the fight: the animation viewer's step and the stage selector.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b9258);  // r4 viewer task: animation number and position from channel 2
TAVUN_DECLARE(fn_8c0b9354);  // the stage selector screen, one frame

}  // namespace orvex::gen
