#pragma once

// The Maple command queue: one frame appended to the command table being filled, runs of NOP
// entries, and the collection end that hands the cycle back to the periodic step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0502cc);  // collection end: transfer_phase = 1, lock released; r0 = 0
TAVUN_DECLARE(fn_8c050b04);  // r4 NOP entries after the last entry; r0 = 0
TAVUN_DECLARE(fn_8c050b94);  // queue a frame: r4 unit, r5 command, r6/r7 and two stacked words

}  // namespace orvex::gen
