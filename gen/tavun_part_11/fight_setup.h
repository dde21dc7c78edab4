#pragma once

// The fight scene set-up: one frame that builds the whole fight.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ca158);  // task handler: scene state, player records, tasks and fighters

}  // namespace orvex::gen
