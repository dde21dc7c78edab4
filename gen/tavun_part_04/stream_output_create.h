#pragma once

// Stream output creation (the default output factory's create) and destruction.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04cef6);  // create for r4 channels: r0 = the output, or 0
TAVUN_DECLARE(fn_8c04d2a2);  // destroy output r4 (0: nothing)

}  // namespace orvex::gen
