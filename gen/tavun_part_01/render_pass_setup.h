#pragma once

// Render-pass set-up: the display pipeline laid out from a DisplaySetup record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0299a0);  // r4 = DisplaySetup; r0 = 0

}  // namespace orvex::gen
