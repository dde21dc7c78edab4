#pragma once

// The input-gated candidates: actions 37/38 with their gate, and the direction-table candidate
// with its gate.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c078768);  // action 38 with +0x48c bit 3, else 37, when free and turned
TAVUN_DECLARE(fn_8c07880c);  // 0 when the fighter is free to act, else -1
TAVUN_DECLARE(fn_8c078868);  // the candidate of the direction table entry the pressed byte picks
TAVUN_DECLARE(fn_8c0789ac);  // the gate above without the action-state test

}  // namespace orvex::gen
