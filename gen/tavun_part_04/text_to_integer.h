#pragma once

// Text to 32-bit integer in a given base, signed and unsigned, for the debug tools.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058b60);  // core (r4 text, r5 end position word or 0, r6 base, r7 1 = unsigned)
TAVUN_DECLARE(fn_8c058cec);  // signed entry
TAVUN_DECLARE(fn_8c058cf8);  // unsigned entry (continues in the core)

}  // namespace orvex::gen
