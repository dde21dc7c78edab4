#pragma once

// The flash log viewer page and the six-item maintenance menu.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c1050c2);  // flash log page step: 1 stays, 0 left
TAVUN_DECLARE(fn_8c104e38);  // key repeat
TAVUN_DECLARE(fn_8c104f84);  // list drawing: r4 work record, r5 offset
TAVUN_DECLARE(fn_8c104efc);  // one row: r4 entry, r5 text row
TAVUN_DECLARE(fn_8c105234);  // TextItem list drawer
TAVUN_DECLARE(fn_8c1054b4);  // maintenance menu step

}  // namespace orvex::gen
