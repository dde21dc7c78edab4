#pragma once

// Collision phase 2: every eligible candidate against every eligible candidate of the other
// side, box by box.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b26e6);  // the pair loop, then the contact reversal
TAVUN_DECLARE(fn_8c0b27f4);  // boxes 0-3 of the pair in collision_globals: -1 once settled

}  // namespace orvex::gen
