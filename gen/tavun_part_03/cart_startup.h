#pragma once

// Cart I/O driver start-up and shutdown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03e410);  // start-up: r4 = handle count, r5 = work area; 0, -3, -4, -5, -10
TAVUN_DECLARE(fn_8c03e678);  // shutdown

}  // namespace orvex::gen
