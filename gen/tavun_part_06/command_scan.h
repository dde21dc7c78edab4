#pragma once

// Actor command scan: the command candidate routine, the scan of one mode, the command check
// runner, the hold test, the record-1 hand-over and the empty query.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07cb70);  // r4 actor: 0
TAVUN_DECLARE(fn_8c07cc98);  // command candidate: r4 actor, r0 action or -1
TAVUN_DECLARE(fn_8c07cd44);  // scan: r4 actor, r5 mode; r0 action, -1 or -2
TAVUN_DECLARE(fn_8c07d51a);  // hand command-input record 1 over to ActorRecord +0x288
TAVUN_DECLARE(fn_8c07dd12);  // hold test: action_flags_494 bit 27
TAVUN_DECLARE(fn_8c07dd38);  // command check runner: r4 actor, r5 CommandEntry; 1 when all pass

}  // namespace orvex::gen
