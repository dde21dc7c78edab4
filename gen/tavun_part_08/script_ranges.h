#pragma once

// Action-script opcodes that register a horizontal range check against the opponent for the
// actor script step: 0xA00B (deferred only) and 0xA00C (also tested at once).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c098196);  // 0xA00B: range check 0 registered; debug outline
TAVUN_DECLARE(fn_8c098320);  // 0xA00C: range check 1 registered; signal w0 when in range

}  // namespace orvex::gen
