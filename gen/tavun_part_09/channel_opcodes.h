#pragma once

// Action-script opcodes that start a channel operation of the animation interpreter on the
// actor itself, at the first run at their script position.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09d312);  // 0xA08B: operation 1 on channel (selector ? 2 : 1)
TAVUN_DECLARE(fn_8c09d380);  // 0xA08C: operation 3 with one value
TAVUN_DECLARE(fn_8c09d400);  // 0xA08D: operation 4 with two values
TAVUN_DECLARE(fn_8c09d494);  // 0xA08E: operation 6 with two values

}  // namespace orvex::gen
