#pragma once

// The peripheral API's synchronous command calls: each queues one Maple command through the
// driver's locked entry point (the port stop through the unlocked port entry), then runs the
// kernel's service step when it was deferred meanwhile. r0 = the entry point's result.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03b5b8);  // command 1: r4 unit
TAVUN_DECLARE(fn_8c03b5f4);  // command 2: r4 unit
TAVUN_DECLARE(fn_8c03b630);  // command 3: r4 unit
TAVUN_DECLARE(fn_8c03b66c);  // command 4: r4 unit
TAVUN_DECLARE(fn_8c03b6a8);  // command 9: r4 unit, r5 function
TAVUN_DECLARE(fn_8c03b6e8);  // command 10: r4 unit, r5 function, r6 partition
TAVUN_DECLARE(fn_8c03b72c);  // command 11: r4-r7, stacked block number
TAVUN_DECLARE(fn_8c03b77c);  // command 12: r4-r7, stacked block number, address, count
TAVUN_DECLARE(fn_8c03b7d4);  // command 13: r4-r7, stacked block number
TAVUN_DECLARE(fn_8c03b824);  // command 16: r4 unit, r5 block word
TAVUN_DECLARE(fn_8c03b864);  // command 15: r4 unit, r5 block word
TAVUN_DECLARE(fn_8c03b8a4);  // command 14: r4 unit, r5 function, r6 words, r7 count
TAVUN_DECLARE(fn_8c03b8ec);  // command 0xfc: r4 unit
TAVUN_DECLARE(fn_8c03b928);  // stop entry for port r4

}  // namespace orvex::gen
