#pragma once

// The sound library's life cycle: open, driver start and close.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01d33c);  // driver start: r4 = memory block holding the driver block
TAVUN_DECLARE(fn_8c01d4ec);  // open
TAVUN_DECLARE(fn_8c01d598);  // close

}  // namespace orvex::gen
