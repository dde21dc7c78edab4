#pragma once

// Helpers for a unit with function 0x100: the function test, condition entries (Maple command
// 14), block writes of a value or of a bit mask and bytes, the definition bytes, and a repeated
// query whose replies are decoded into an 8-byte report. Results: 0 success, -1 command failed
// or record busy, -2 function absent or definition missing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058978);  // function test (continues in fn_8c05a2d8)
TAVUN_DECLARE(fn_8c05897e);  // send a value: r4 unit, r5 value
TAVUN_DECLARE(fn_8c0589e2);  // send one condition: r4 unit, r5 entry
TAVUN_DECLARE(fn_8c058a10);  // send the default condition: r4 unit
TAVUN_DECLARE(fn_8c05a2d8);  // function test: r4 unit; r0 = 1 or 0
TAVUN_DECLARE(fn_8c05a2fe);  // send bits and bytes: r4 unit, r5 bit list, r6 bytes, r7 n
TAVUN_DECLARE(fn_8c05a3b2);  // send conditions: r4 unit, r5 entries, r6 count
TAVUN_DECLARE(fn_8c05a4ae);  // definition bytes: r4 unit, r5 two output bytes
TAVUN_DECLARE(fn_8c05a4fc);  // decode: r6 reply, r7 function word; stacked report, word
TAVUN_DECLARE(fn_8c05a5de);  // reply handler
TAVUN_DECLARE(fn_8c05a612);  // reply handler with repeat
TAVUN_DECLARE(fn_8c05a680);  // start query: r4 unit, r5 routine, r6 argument

}  // namespace orvex::gen
