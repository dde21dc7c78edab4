#pragma once

// The action branch evaluation: picks an actor's next action from the branches its script
// armed on the previous run.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09df02);  // r4 actor: r0 = the action of the first branch that holds, or -1

}  // namespace orvex::gen
