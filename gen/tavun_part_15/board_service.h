#pragma once

// The sound test and operating counters maintenance screens.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c104460);  // sound test screen step
TAVUN_DECLARE(fn_8c104526);  // menu of output mode 0
TAVUN_DECLARE(fn_8c1045e0);  // menu of output mode 1
TAVUN_DECLARE(fn_8c1065f0);  // operating counters screen step
TAVUN_DECLARE(fn_8c106ab0);  // counter field: r4 column, r5 row, r6 value

}  // namespace orvex::gen
