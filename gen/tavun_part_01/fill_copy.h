#pragma once

// Fill and copy by element count: word, halfword and byte loops, the 8-byte fill, and the
// 32-byte block copies and fills through cache lines (MOVCA.L) or the store queues.
// r4 = destination, r5 = source or value, r6 = count (at least 1).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c022a88);  // store-queue block copy
TAVUN_DECLARE(fn_8c022ac4);  // cached block copy
TAVUN_DECLARE(fn_8c022b14);  // word copy
TAVUN_DECLARE(fn_8c022b24);  // halfword copy
TAVUN_DECLARE(fn_8c022b34);  // byte copy
TAVUN_DECLARE(fn_8c022b42);  // store-queue block fill
TAVUN_DECLARE(fn_8c022b78);  // cached block fill
TAVUN_DECLARE(fn_8c022bb4);  // 8-byte fill
TAVUN_DECLARE(fn_8c022bc8);  // word fill
TAVUN_DECLARE(fn_8c022bd4);  // halfword fill
TAVUN_DECLARE(fn_8c022be0);  // byte fill

}  // namespace orvex::gen
