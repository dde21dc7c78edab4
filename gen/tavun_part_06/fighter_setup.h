#pragma once

// Fighter set-up helpers: the animation channel pair setters of the action states and the fight
// gauge set-up of a placed fighter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c078edc);  // channel 1 op 3 (r4, r5), channel 2 op 4 (r6, r7); actor on the stack
TAVUN_DECLARE(fn_8c078f38);  // the same with the fixed pairs (0x1000, 0), (0x0c00, 0xf092) for r4
TAVUN_DECLARE(fn_8c07929a);  // gauge block of ActorRecord r6 from character r5's parameters

}  // namespace orvex::gen
