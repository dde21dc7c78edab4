#pragma once

// Action-script opcodes of the random spawn area: 0xA063/0xA064 store the area, 0xA065 creates
// an effect and 0xA066 a projectile from one of two operand sets at a random offset in it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09b8ec);  // 0xA063: store the spawn area
TAVUN_DECLARE(fn_8c09b95c);  // 0xA064: store the spawn area (the same)
TAVUN_DECLARE(fn_8c09b9cc);  // 0xA065: random effect in the spawn area
TAVUN_DECLARE(fn_8c09bb18);  // 0xA066: random projectile in the spawn area

}  // namespace orvex::gen
