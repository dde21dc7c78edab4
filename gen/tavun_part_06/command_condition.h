#pragma once

// The command condition check: a command entry's condition flags against the fighter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07c854);  // r4 actor, r5 CommandEntry: 1 pass, 0 refuse

}  // namespace orvex::gen
