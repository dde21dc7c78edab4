#pragma once

// The wait-for-conditions operation of the effect program: a 16-bit mask of finishing tests
// and per-frame actions (follow the owner or partner, hold input bits, stick to the screen).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c018c);  // op, 2 operand bytes (the mask): 3 once a condition holds, else 0x80

}  // namespace orvex::gen
