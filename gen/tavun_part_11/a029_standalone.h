#pragma once

// The a029 handler that creates one stand-alone effect driven by the lighter effect step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c42cc);  // stand-alone effect, program 0x8c12cad9; r0 = its task or 0

}  // namespace orvex::gen
