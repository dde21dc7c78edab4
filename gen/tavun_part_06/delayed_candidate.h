#pragma once

// The delayed action-31 candidate and its block test.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c077de4);  // a command of the table at 0x8c12a308, else action 31 when allowed
TAVUN_DECLARE(fn_8c077f4e);  // r0 = -1 when +0x490 & 3 or +0x494 & 0x08000400, else 0

}  // namespace orvex::gen
