#pragma once

// Helpers of the input test and game settings screens: list and item drawing, the cursor with
// its menu event, cyclic increments, button capture and the button assignment swap.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05c4bc);  // draws items 0 to r5 - 1 of the list r4
TAVUN_DECLARE(fn_8c05c548);  // draws item r5 of the list r4
TAVUN_DECLARE(fn_8c05c5b8);  // cursor at column r4, row r5; r0 = menu event
TAVUN_DECLARE(fn_8c05c6b6);  // cyclic byte increment: r4 = byte, r5 = limit
TAVUN_DECLARE(fn_8c05c6e8);  // cyclic u16 increment: r4 = u16, r5 = limit
TAVUN_DECLARE(fn_8c05c710);  // button capture: r4 = slot, r5 = input record; r0 = replaced or -1
TAVUN_DECLARE(fn_8c05c798);  // swap: r4 = value sought, r5 = replacement, r6 = slot to skip

}  // namespace orvex::gen
