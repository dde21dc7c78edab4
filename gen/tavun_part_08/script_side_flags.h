#pragma once

// Action-script opcodes 0xA057 to 0xA062: flags of the side's context actor, script routine
// calls, the finish wait, movement accumulation and state bits, the team-slot health condition
// and the special object mark.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09b58c);  // 0xA057: side actor flags_20 |= w0
TAVUN_DECLARE(fn_8c09b5d0);  // 0xA058: side actor flags_22 |= w0
TAVUN_DECLARE(fn_8c09b614);  // 0xA059: signal w0 when side actor flags_1e & w1
TAVUN_DECLARE(fn_8c09b678);  // 0xA05A: script routine w0, first pass only
TAVUN_DECLARE(fn_8c09b6c0);  // 0xA05B: script routine w0, every pass
TAVUN_DECLARE(fn_8c09b6fc);  // 0xA05C: wait for the finish request, then go on behind it
TAVUN_DECLARE(fn_8c09b756);  // 0xA05D: clear the movement accumulation
TAVUN_DECLARE(fn_8c09b794);  // 0xA05E: clear bit 0 of state_flags_490
TAVUN_DECLARE(fn_8c09b7ba);  // 0xA05F: signal w0 when the team-slot health compares with w1
TAVUN_DECLARE(fn_8c09b860);  // 0xA060: set bit 19 of state_flags_270
TAVUN_DECLARE(fn_8c09b892);  // 0xA061: clear bit 19 of state_flags_270
TAVUN_DECLARE(fn_8c09b8bc);  // 0xA062: mark the special object of the team slot

}  // namespace orvex::gen
