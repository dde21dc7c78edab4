#pragma once

// Single values read from and written into sound RAM by byte offset, and the data slot check.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04bd40);  // word read (r4 offset, r5 destination word)
TAVUN_DECLARE(fn_8c04bd90);  // byte read (r4 offset, r5 destination byte)
TAVUN_DECLARE(fn_8c04bdcc);  // halfword read (r4 offset, r5 destination halfword)
TAVUN_DECLARE(fn_8c04be14);  // byte read, a second copy
TAVUN_DECLARE(fn_8c04be50);  // word write (r4 offset, r5 value)
TAVUN_DECLARE(fn_8c04bea8);  // data slot check (r4 slot)

}  // namespace orvex::gen
