#pragma once

// The team progress check at the end of a team step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c074824);  // r4 the team task: r0 = 1 when it counted the side's progress

}  // namespace orvex::gen
