#pragma once

// The creation counters: draw depths handed out per team member's row and selector, the row
// tables that follow the fighting order, and their rearrangement.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08cf0c);  // start: counters cleared, rows from the fighting order
TAVUN_DECLARE(fn_8c08d0f4);  // clear every counter
TAVUN_DECLARE(fn_8c08d170);  // fr0 = next value of row (r4), selector byte r5
TAVUN_DECLARE(fn_8c08d276);  // the same with a class check and its own step; fr4 = current
TAVUN_DECLARE(fn_8c08d452);  // fr0 = next value of the row-less counter
TAVUN_DECLARE(fn_8c08d490);  // r5 != 0 raises the member's row by two, 0 restores it
TAVUN_DECLARE(fn_8c08d528);  // move the member's row to r5, restart selectors 0-8
TAVUN_DECLARE(fn_8c08d71c);  // clear the reorder flag

}  // namespace orvex::gen
