#pragma once

// The hit log: its reset, the append of every applied hit and the developer display; and the
// fight debug displays' control around it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b91d4);  // debug words cleared, hit log reset
TAVUN_DECLARE(fn_8c0b9234);  // every fight debug display, in order
TAVUN_DECLARE(fn_8c0ba330);  // hit log reset
TAVUN_DECLARE(fn_8c0ba50c);  // r4 side, r5 entry: appended
TAVUN_DECLARE(fn_8c0ba748);  // hit logs of sides 0 and 1 shown

}  // namespace orvex::gen
