#pragma once

// The render level ramp: raises the effect side's render level toward 1.0 and keeps the global
// level at the highest one reached.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c004e);  // op, operands rate and mode: 3 once at 1.0 or ended, else 0x80

}  // namespace orvex::gen
