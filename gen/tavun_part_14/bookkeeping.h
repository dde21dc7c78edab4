#pragma once

// Bookkeeping counters, clears, copies and reports.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f8258);  // count a coin on slot r4
TAVUN_DECLARE(fn_8c0f8382);  // count a price kind 0 use
TAVUN_DECLARE(fn_8c0f83b6);  // count another price kind's use
TAVUN_DECLARE(fn_8c0f83f0);  // count a multi-credit use: r4 credits, r5 type
TAVUN_DECLARE(fn_8c0f811e);  // clear coins and credits
TAVUN_DECLARE(fn_8c0f816e);  // clear the bookkeeping and the time counters

TAVUN_DECLARE(fn_8c0f8464);  // r0 = the coin settings record
TAVUN_DECLARE(fn_8c0f82c8);  // bookkeeping copy into r4
TAVUN_DECLARE(fn_8c0f84b4);  // 80-byte report into r4
TAVUN_DECLARE(fn_8c0f8600);  // 84-byte report into r4

}  // namespace orvex::gen
