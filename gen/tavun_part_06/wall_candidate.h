#pragma once

// The wall action candidate with its gate and turn test.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c078556);  // action 36 near a view edge with the pressed word the side asks
TAVUN_DECLARE(fn_8c0786b0);  // r5 edge: -1 when the fighter must turn to face it, else 0
TAVUN_DECLARE(fn_8c078700);  // -1 when state flags block the candidate or it is not enabled

}  // namespace orvex::gen
