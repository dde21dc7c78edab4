#pragma once

// The action-script runner of created objects (effects and projectiles), the script entry
// look-up, the projectile's first task and the action statistics.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c096074);  // runner: r4 = the object's task
TAVUN_DECLARE(fn_8c096016);  // script entry: r4 character, r5 descriptor, r6 selector
TAVUN_DECLARE(fn_8c095aa0);  // projectile's first task
TAVUN_DECLARE(fn_8c095918);  // action statistics: r4 = ActorRecord, r5 = flag

}  // namespace orvex::gen
