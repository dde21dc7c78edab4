#pragma once

// Resets of an actor's action-script state block, and the restart at the saved point.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c095b80);  // full reset: r4 = ActorRecord
TAVUN_DECLARE(fn_8c095d36);  // partial reset on an action change
TAVUN_DECLARE(fn_8c095fd6);  // block start back to the restart point

}  // namespace orvex::gen
