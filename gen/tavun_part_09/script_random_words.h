#pragma once

// Action-script opcodes 0xA077 to 0xA07E: the random wait, request 8, and the script words of
// the actor or its parent set, raised or lowered by a random amount.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09c844);  // 0xA077: wait until script_frames_400 reaches a drawn limit
TAVUN_DECLARE(fn_8c09c8f8);  // 0xA078: request 8 with parameter w0
TAVUN_DECLARE(fn_8c09c936);  // 0xA079: own script word w0 = random amount of range w1
TAVUN_DECLARE(fn_8c09c9aa);  // 0xA07A: own script word w0 += random amount
TAVUN_DECLARE(fn_8c09ca2a);  // 0xA07B: own script word w0 -= random amount
TAVUN_DECLARE(fn_8c09caaa);  // 0xA07C: the parent's script word w0 = random amount
TAVUN_DECLARE(fn_8c09cb2a);  // 0xA07D: the parent's script word w0 += random amount
TAVUN_DECLARE(fn_8c09cbb6);  // 0xA07E: the parent's script word w0 -= random amount

}  // namespace orvex::gen
