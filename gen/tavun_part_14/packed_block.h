#pragma once

// The packed block format (a 32-bit output size, then groups of a control byte and eight items:
// literals, and matches up to 16 bytes back with a length from a 16-entry table) and its
// synchronous unpack.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ebeec);  // r4 packed block or 0: r0 = a new output buffer, or 0

}  // namespace orvex::gen
