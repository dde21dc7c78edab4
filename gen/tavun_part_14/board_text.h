#pragma once

// Short texts and the board flash's information blocks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f63d0);  // upper-case copy of string r5 to r4, no terminator
TAVUN_DECLARE(fn_8c0f644a);  // r0 = 1 / 0: name r4 in the reserved names; -1 above 3 characters
TAVUN_DECLARE(fn_8c0f6904);  // 64 bytes of the board information block to r4
TAVUN_DECLARE(fn_8c0f69c8);  // 11-character identification text to r4

}  // namespace orvex::gen
