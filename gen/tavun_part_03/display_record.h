#pragma once

// The display record's screen size from the mode flags, and its table-selector hook with the
// query that asks it for a table index.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c043758);  // r4 = hook (0: the default, r0 = 0xeeee); r0 = 0
TAVUN_DECLARE(fn_8c0437c0);  // r4 = mode flags; r0 = the hook's table index, 1 when out of 0-4
TAVUN_DECLARE(fn_8c045158);  // r4 = mode flags: screen width and height

}  // namespace orvex::gen
