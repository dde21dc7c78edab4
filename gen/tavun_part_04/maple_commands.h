#pragma once

// The Maple command bodies: one per command the driver sends, each building its parameter and
// block words and queueing the frame; r0 = the queue's ticket, or -1 when the unit is busy.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c051db8);  // 9 get condition: r4 unit, r5 function
TAVUN_DECLARE(fn_8c051e44);  // 1 device information: r4 unit
TAVUN_DECLARE(fn_8c051ec6);  // 4: r4 unit
TAVUN_DECLARE(fn_8c051f50);  // 3: r4 unit
TAVUN_DECLARE(fn_8c051fd2);  // 2 extended device information: r4 unit
TAVUN_DECLARE(fn_8c052064);  // 10 media information: r4 unit, r5 function, r6 partition
TAVUN_DECLARE(fn_8c05210c);  // 11 block read: r4-r7, stacked block number
TAVUN_DECLARE(fn_8c0521d0);  // 12 block write: r4-r7, stacked block number, address, count
TAVUN_DECLARE(fn_8c052284);  // 13: r4-r7, stacked block number
TAVUN_DECLARE(fn_8c052328);  // 0xfc: r4 unit
TAVUN_DECLARE(fn_8c0523b0);  // 16: r4 unit, r5 one block word
TAVUN_DECLARE(fn_8c052448);  // 15: r4 unit, r5 one block word
TAVUN_DECLARE(fn_8c0524e4);  // 14: r4 unit, r5 function, r6 block words, r7 their count

}  // namespace orvex::gen
