#pragma once

// PlayerRecord resets (one record, all four, the requested ones), the statistics and tail
// clears, and three per-player counters.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c094bca);  // full reset of record r4
TAVUN_DECLARE(fn_8c094958);  // action statistics of record r4 cleared
TAVUN_DECLARE(fn_8c0949d0);  // record tail +0x1a0-+0x1ec of record r4 cleared
TAVUN_DECLARE(fn_8c094e78);  // human mark cleared, then the full reset
TAVUN_DECLARE(fn_8c094e9e);  // all four players with their state bytes
TAVUN_DECLARE(fn_8c095854);  // the resets requested in record_reset_bits
TAVUN_DECLARE(fn_8c0958a0);  // p1c[b2b] += 1
TAVUN_DECLARE(fn_8c0958d4);  // p24 or p26 += 1 by b1 == r5
TAVUN_DECLARE(fn_8c094b72);  // the empty per-player routine for players 0-3
TAVUN_DECLARE(fn_8c094b9e);  // empty

}  // namespace orvex::gen
