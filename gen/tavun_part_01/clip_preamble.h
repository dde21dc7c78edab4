#pragma once

// The user-clip preamble of a TA list.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c029bc0);  // r4 = word holding the list write pointers, r5 = clip mode,
                             // r6 = list type, r7 = four rectangle words; r0 = 0

}  // namespace orvex::gen
