#pragma once

// Player and team queries: team groups, the activity and control-2 masks, team health and the
// side's 16-bit flag word.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a3940);  // r4 descriptor: team group of the opponent side
TAVUN_DECLARE(fn_8c0a396a);  // r4 side: team group
TAVUN_DECLARE(fn_8c0a398e);  // team group of side 1 when player 2 is active, else side 0
TAVUN_DECLARE(fn_8c0a39c8);  // mask of the records whose control value is 2
TAVUN_DECLARE(fn_8c0a3a18);  // r4 descriptor: TeamSlot health
TAVUN_DECLARE(fn_8c0a3a60);  // r4 side: team health total
TAVUN_DECLARE(fn_8c0a3af0);  // activity mask of the records in use
TAVUN_DECLARE(fn_8c0a3b50);  // control state of players 1 and 2: 0, 1 or 2
TAVUN_DECLARE(fn_8c0a42c8);  // r4 descriptor: flag word of its side
TAVUN_DECLARE(fn_8c0a42f0);  // r4 descriptor, r5 value: set the flag word of its side
TAVUN_DECLARE(fn_8c0a4324);  // r4 descriptor: flag word of the opponent side
TAVUN_DECLARE(fn_8c0a4354);  // r4 descriptor, r5 value: set the flag word of the opponent side

}  // namespace orvex::gen
