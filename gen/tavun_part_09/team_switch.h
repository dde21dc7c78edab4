#pragma once

// Team members still available, the partner a team switch would go to, and the conditions the
// command matcher asks before it takes a team-switch, plain or height-bound command.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a3bbe);  // r4 side: available team members
TAVUN_DECLARE(fn_8c0a3cac);  // r4 side, r5 choice 0 or 1: partner code 0, 1 or 255
TAVUN_DECLARE(fn_8c0a3d98);  // r4 actor, r5 choice: team-switch condition A
TAVUN_DECLARE(fn_8c0a3e64);  // r4 actor, r5 choice: team-switch condition B
TAVUN_DECLARE(fn_8c0a3f50);  // r4 actor, r5 choice: team-switch condition C
TAVUN_DECLARE(fn_8c0a4070);  // r4 actor, r5 choice: team-switch condition D
TAVUN_DECLARE(fn_8c0a4158);  // r4 actor: height condition, 1 or 0
TAVUN_DECLARE(fn_8c0a41a2);  // r4 actor: plain condition, 1 or 0
TAVUN_DECLARE(fn_8c0a422e);  // r4 descriptor: horizontal distance to the opponent

}  // namespace orvex::gen
