#pragma once

// The hit application's level classifier and its reduction amount.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a77f8);  // r4 value (s16): r0 = level 0-3
TAVUN_DECLARE(fn_8c0a784e);  // r4 attacker descriptor, r5 level: r0 = amount (s8)

}  // namespace orvex::gen
