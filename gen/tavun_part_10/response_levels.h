#pragma once

// The response scheme's helpers: the other side's highest qualifying level and the response
// phase of an actor's current action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b8240);  // r4 fighter, r5 side: level of actors active in state_flags_490
TAVUN_DECLARE(fn_8c0b83a8);  // r4 fighter, r5 side: level of actors with action_flags_494 bit 18
TAVUN_DECLARE(fn_8c0b851e);  // r4 actor: response phase 0-3, 4 free, 5 outside

}  // namespace orvex::gen
