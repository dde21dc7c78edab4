#pragma once

// Coin and credit state: the start-up load, the credit update and service credits, coins and
// credit use, the credit display values and record access, and the coin acceptance outputs.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f6aa4);  // start-up load of the coin and credit records

TAVUN_DECLARE(fn_8c0f6e3c);  // dispatcher: r4 slot, r5 action (0 update, 1 service credit)
TAVUN_DECLARE(fn_8c0f70c0);  // credit update: r4 slot, r5 price kind
TAVUN_DECLARE(fn_8c0f74b4);  // service credit: r4 slot
TAVUN_DECLARE(fn_8c0f7064);  // total_credits = paid + service, clamped

TAVUN_DECLARE(fn_8c0f77d4);  // one coin's units into slot r4
TAVUN_DECLARE(fn_8c0f79b4);  // use one credit for player r4
TAVUN_DECLARE(fn_8c0f78d4);  // use r5 credits of slot r4 as one play of type r6

TAVUN_DECLARE(fn_8c0f6d14);  // credit display values of slot r4 into r5
TAVUN_DECLARE(fn_8c0f6f24);  // copy the state block to r4
TAVUN_DECLARE(fn_8c0f6e88);  // copy the coin settings to r4
TAVUN_DECLARE(fn_8c0f70a4);  // r0 = the state block
TAVUN_DECLARE(fn_8c0f7084);  // r0 = the bookkeeping record

TAVUN_DECLARE(fn_8c0f5ebc);  // coin acceptance outputs
TAVUN_DECLARE(fn_8c0f8774);  // player-to-slot mapping

}  // namespace orvex::gen
