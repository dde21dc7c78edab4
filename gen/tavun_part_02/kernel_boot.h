#pragma once

// The kernel set-up and shutdown in their fixed order, and the interrupt-level register start-up.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03a820);  // kernel set-up
TAVUN_DECLARE(fn_8c03a8b8);  // kernel shutdown
TAVUN_DECLARE(fn_8c03a8f4);  // register start-up

}  // namespace orvex::gen
