#pragma once

// The button candidates: an action from the button action table, row by the fighter's state,
// column by the direction held with the button; each with its gate.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c077fdc);  // r4 actor: the recorded variant's entry, row by button and command 48
TAVUN_DECLARE(fn_8c0781c4);  // r4 actor: r0 = 0 when fn_8c077fdc may act, else -1
TAVUN_DECLARE(fn_8c07822e);  // r4 actor: a fresh press's entry, variant from the pressed word
TAVUN_DECLARE(fn_8c0784d0);  // r4 actor: r0 = 0 when fn_8c07822e may act, else -1

}  // namespace orvex::gen
