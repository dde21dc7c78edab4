#pragma once

// Action switches: the requested action in next_action_f0 becomes the current one. The fighter
// and linked-actor switches install the action's task handler, run its entry routine, apply the
// character's per-action data (gains, property bits, class byte, the side's accumulator) and
// choose the animation; the projectile and effect switches work on the record itself.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06e348);  // r4 TaskRecord: the actor post-update of its data record
TAVUN_DECLARE(fn_8c06e370);  // r4 actor: back to action 0 through the fighter switch
TAVUN_DECLARE(fn_8c06e3a8);  // r4 actor: fighter switch; r0 = the animation choice's
TAVUN_DECLARE(fn_8c06e788);  // r4 actor: linked-actor switch (parent-context slot sel_5f1)
TAVUN_DECLARE(fn_8c06eae4);  // r4 actor: projectile switch, gains credited to the owner
TAVUN_DECLARE(fn_8c06eddc);  // r4 actor: effect switch, the action's flags cleared

}  // namespace orvex::gen
