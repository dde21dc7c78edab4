#pragma once

// A TA list pass's TA_ALLOC_CTRL word: built from five block-size codes, its library flag bits
// set or cleared, list merges, and the store into a context's pass entry.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0530c0);  // word at r4: bit 29 cleared
TAVUN_DECLARE(fn_8c053100);  // word at r4: bit 30 set
TAVUN_DECLARE(fn_8c053140);  // word at r4: bit 29 set
TAVUN_DECLARE(fn_8c053180);  // word at r4: bit 30 cleared
TAVUN_DECLARE(fn_8c0531c0);  // word at r4 from codes r5-r7 and two stack words, bit 20 set; r0 = 0
TAVUN_DECLARE(fn_8c053920);  // r4 = context, r5 = pass, r6 = word; 0, or 0xeeee refused
TAVUN_DECLARE(fn_8c053ae0);  // word at r4, r5 = merge mode 1, 3 or 4; 0 applied, else 0xeeee

}  // namespace orvex::gen
