#pragma once

// Stream pack entry lookup over the slots of the stream pack table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01fc3c);  // check slot r4, entry r5: r0 = 0 or -3
TAVUN_DECLARE(fn_8c01fca4);  // look up: r6 name, r7 first-sector word, stack: size word
TAVUN_DECLARE(fn_8c01fd6c);  // the same with r7 open-argument word, stack: first sector, size

}  // namespace orvex::gen
