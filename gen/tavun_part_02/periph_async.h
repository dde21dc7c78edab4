#pragma once

// The peripheral API's asynchronous command calls: each takes the command lock, queues its
// command through the driver's body and records a completion routine that the kernel's service
// step calls once the reply is in; and the shared recording routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03bf58);  // record: r4 unit, r5 routine, r6 ticket; r0 = 0
TAVUN_DECLARE(fn_8c03bfaa);  // command 1: r4 unit, r5 routine
TAVUN_DECLARE(fn_8c03c02c);  // command 2: r4 unit, r5 routine
TAVUN_DECLARE(fn_8c03c0ac);  // command 3: r4 unit, r5 routine
TAVUN_DECLARE(fn_8c03c130);  // command 4: r4 unit, r5 routine
TAVUN_DECLARE(fn_8c03c1b0);  // command 9: r4 unit, r5 function, r6 routine
TAVUN_DECLARE(fn_8c03c23c);  // command 10: r4-r6 as the body, r7 routine
TAVUN_DECLARE(fn_8c03c2c8);  // command 11: r4-r7 and one stacked word, then the routine
TAVUN_DECLARE(fn_8c03c364);  // command 12: r4-r7 and three stacked words, then the routine
TAVUN_DECLARE(fn_8c03c408);  // command 13: r4-r7 and one stacked word, then the routine
TAVUN_DECLARE(fn_8c03c4a4);  // command 16: r4 unit, r5 block word, r6 routine
TAVUN_DECLARE(fn_8c03c52c);  // command 15: r4 unit, r5 block word, r6 routine
TAVUN_DECLARE(fn_8c03c5b8);  // command 14: r4-r7 as the body, stacked routine

}  // namespace orvex::gen
