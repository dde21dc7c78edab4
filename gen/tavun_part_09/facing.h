#pragma once

// Facing and turns: the turn check that marks an actor whose opponent stands behind it, the
// pending-turn flag, the facing reversal, and the view-edge test of a point.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a4a78);  // r4 actor: turn check, sets or clears action_flags_498 bit 0
TAVUN_DECLARE(fn_8c0a4b16);  // r4 actor: the pending-turn flag, 1 or 0
TAVUN_DECLARE(fn_8c0a4b3c);  // r4 actor: reverse the facing
TAVUN_DECLARE(fn_8c0a4b6c);  // r4 actor: reverse the facing when a turn is pending; 1 or 0
TAVUN_DECLARE(fn_8c0a4fbc);  // r4 point: -1 near the left view edge, -2 near the right, else 0

}  // namespace orvex::gen
