#pragma once

// The two shared steps an action state's entry routine runs first.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06ef54);  // r4 actor: pending flip, the three state words, per-state bits cleared
TAVUN_DECLARE(fn_8c06f114);  // r4 actor: the per-state action bits cleared, state flags narrowed

}  // namespace orvex::gen
