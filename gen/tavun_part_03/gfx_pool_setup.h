#pragma once

// The texture memory pool's set-up at each render-pass set-up: the areas and the reserved
// range laid out, every entry and list reset, one free node per area.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c042700);  // r4 = size, r5/r6 = node count/table, r7/stack = page count/table; 0 or 3
TAVUN_DECLARE(fn_8c042852);  // reset of the entries and lists; r0 = 0

}  // namespace orvex::gen
