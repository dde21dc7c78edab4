#pragma once

// The hit bookkeeping reset of an actor, run on every action entry and whenever an object
// routine restarts the actor's hit bookkeeping.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ac774);  // r4 actor: object words 0x530-0x538 reset, the bit-7 group

}  // namespace orvex::gen
