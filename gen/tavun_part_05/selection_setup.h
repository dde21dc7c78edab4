#pragma once

// Selection set-up services: the countdowns, the unlock bits from the board counters and the
// table of drawn preset teams.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c066624);  // arms the selection countdowns
TAVUN_DECLARE(fn_8c066646);  // r4 = enable; computes unlock_bits
TAVUN_DECLARE(fn_8c0666f0);  // draws drawn_teams

}  // namespace orvex::gen
