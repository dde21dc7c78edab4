#pragma once

// The "SHOT" ramp engine and the "PSTM" engine, which steps each stream and ramps its parts.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04c6cc);  // "PSTM" engine; r0 = 0, 0x0d000001 or the stream step's code
TAVUN_DECLARE(fn_8c04cb30);  // "SHOT" engine; r0 = 0 or 0x0d000001

}  // namespace orvex::gen
