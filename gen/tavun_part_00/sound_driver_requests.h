#pragma once

// The request pump entry point and the fixed driver commands.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01bc88);  // command 0x85
TAVUN_DECLARE(fn_8c01bcd8);  // commands 0x84 (r4) and 0x82 (r5)
TAVUN_DECLARE(fn_8c01bd64);  // command 0x80, then every stream slot reset
TAVUN_DECLARE(fn_8c01d66c);  // pump: r4 = mode 0, 1 or 2
TAVUN_DECLARE(fn_8c01d6f0);  // channel division: r4, r5, r6

}  // namespace orvex::gen
