#pragma once

// The driver debug print and the locked command entry points: each takes the command lock, runs
// its command body with the arguments it was given and releases the lock, or answers -2 with a
// busy line when the lock is held.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c050484);  // debug print: format at @r15, arguments above it
TAVUN_DECLARE(fn_8c051d60);  // command 9 (r4, r5)
TAVUN_DECLARE(fn_8c051df0);  // command 1 (r4)
TAVUN_DECLARE(fn_8c051e70);  // command 4 (r4)
TAVUN_DECLARE(fn_8c051efc);  // command 3 (r4)
TAVUN_DECLARE(fn_8c051f7c);  // command 2 (r4)
TAVUN_DECLARE(fn_8c052008);  // command 10 (r4-r6)
TAVUN_DECLARE(fn_8c0520a8);  // command 11 (r4-r7, one stacked word)
TAVUN_DECLARE(fn_8c05215c);  // command 12 (r4-r7, three stacked words)
TAVUN_DECLARE(fn_8c052220);  // command 13 (r4-r7, one stacked word)
TAVUN_DECLARE(fn_8c0522d4);  // command 0xfc (r4)
TAVUN_DECLARE(fn_8c052354);  // command 16 (r4, r5)
TAVUN_DECLARE(fn_8c0523f0);  // command 15 (r4, r5)
TAVUN_DECLARE(fn_8c052484);  // command 14 (r4-r7)

}  // namespace orvex::gen
