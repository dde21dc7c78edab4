#pragma once

// Turning a hit into an action number: the reaction table lookup by hit level and kind, the
// reaction time lookup, and the follow-up and reaction lookups through a character's hit items.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ac298);  // r4 actor, r5 0 partner / 1 actor, r6 column: hit time
TAVUN_DECLARE(fn_8c0ac53c);  // r4 actor, r5 selector, r6 item, r7 attributes out: follow-up action
TAVUN_DECLARE(fn_8c0ac5e8);  // r4 attacker, r5 selector, r6 item, r7 attributes out: reaction action
TAVUN_DECLARE(fn_8c0ac9fc);  // r4 actor, r5 hit description: reaction action or -1

}  // namespace orvex::gen
