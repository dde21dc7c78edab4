#pragma once

// The special hit kinds 28, 29 and 30 (an actor bars 28 and 29 with bits 7 and 6 of its
// kind_gate_280), the fixed action_flags_494 patterns and the contact byte clear.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ac4c2);  // r4 actor, r5 kind: class 1-3 of an admitted special kind, else 0
TAVUN_DECLARE(fn_8c0ac7ec);  // r4 actor: action_flags_494 bits 23 and 24 set
TAVUN_DECLARE(fn_8c0ac80c);  // r4 actor: action_flags_494 bits 17-22 = 1, 1, 0, 0, 0, 0
TAVUN_DECLARE(fn_8c0ac834);  // returns at once
TAVUN_DECLARE(fn_8c0ac848);  // r4 actor: the special-kind notes of 0x530 into action_flags_494
TAVUN_DECLARE(fn_8c0ac8a4);  // r4 actor: state bytes of both contact records cleared
TAVUN_DECLARE(fn_8c0ac8ea);  // r4 actor, r5 hit description: special kind noted or barred; -1
TAVUN_DECLARE(fn_8c0ac994);  // r5 actor, r6 kind: 1 for an admitted special kind, else 0

}  // namespace orvex::gen
