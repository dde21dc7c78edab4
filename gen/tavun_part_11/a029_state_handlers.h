#pragma once

// a029 handlers that change game state or pass a further request on instead of creating an
// effect; each returns 0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c428a);  // one more hit on the target side's combo counter
TAVUN_DECLARE(fn_8c0c43c0);  // nothing but its frame
TAVUN_DECLARE(fn_8c0c4576);  // bit 7 of byte 5 of the target's collision boxes 0 to 3
TAVUN_DECLARE(fn_8c0c45d0);  // opponent cell 1 = operand 2 + 2, then request 0x102 to its fighter
TAVUN_DECLARE(fn_8c0c46c0);  // the target's pending sub-state: operand + 1, 8 frames
TAVUN_DECLARE(fn_8c0c4756);  // stage bytes and team-slot byte, then request 0x33 to the target
TAVUN_DECLARE(fn_8c0c4884);  // horizontal world shift bringing the target to 768, 32 or 1504
TAVUN_DECLARE(fn_8c0c5b42);  // end the side's current effect and clear its bookkeeping

}  // namespace orvex::gen
