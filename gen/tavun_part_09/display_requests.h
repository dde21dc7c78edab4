#pragma once

// The display request task of a fight side and its element starters.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a8138);  // task routine: r4 = the task, work byte +0 = side
TAVUN_DECLARE(fn_8c0a8278);  // r4 side: element 5 or 6
TAVUN_DECLARE(fn_8c0a82b8);  // r4 side: element 75 or 77
TAVUN_DECLARE(fn_8c0a82f8);  // r4 side: element 76 or 78
TAVUN_DECLARE(fn_8c0a8338);  // r4 side: element 3 (side 0) or 4
TAVUN_DECLARE(fn_8c0a836c);  // stops element 8, starts 7
TAVUN_DECLARE(fn_8c0a8390);  // stops element 7, starts 8
TAVUN_DECLARE(fn_8c0a83bc);  // element 1
TAVUN_DECLARE(fn_8c0a83d6);  // element 2 unless the round is ending
TAVUN_DECLARE(fn_8c0a8410);  // element 74

}  // namespace orvex::gen
