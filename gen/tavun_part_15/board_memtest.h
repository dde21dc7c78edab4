#pragma once

// The board's memory test screen: the screen step, the test, the result lines and the
// text-list drawer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c104a88);  // screen step: 1 stay, 0 leave
TAVUN_DECLARE(fn_8c104c5c);  // the memory test
TAVUN_DECLARE(fn_8c104be4);  // result lines
TAVUN_DECLARE(fn_8c104db0);  // text-list drawer: r4 first item, r5 count

}  // namespace orvex::gen
