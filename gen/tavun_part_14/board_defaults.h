#pragma once

// The game's declared factory values of the board option and coin settings records.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f8abc);  // option defaults from the 3-byte record at r15; r0 = 0 or < 0
TAVUN_DECLARE(fn_8c0f8b70);  // coin defaults from the 5-byte record at r15; r0 = 0 or < 0

}  // namespace orvex::gen
