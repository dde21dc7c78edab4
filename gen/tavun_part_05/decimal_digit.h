#pragma once

// One decimal digit of a value for the number displays.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c060a6c);  // r4 = value, r5 = position 0-9; r0 = (value / 10^position) % 10

}  // namespace orvex::gen
