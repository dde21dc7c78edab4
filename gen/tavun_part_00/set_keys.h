#pragma once

// The key of a set record before it is resolved, and the linking of palette variants.

#include "gen/guest.h"

namespace orvex::gen {

// r4 set, r5 index, r6 -> source id word, r7 -> palette key word; r0 = 0 key read, 1 variant
// linked, -1 no free header.
TAVUN_DECLARE(fn_8c0119c0);

}  // namespace orvex::gen
