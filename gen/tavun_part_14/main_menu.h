#pragma once

// The board main menu, the board program's first screen.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f9632);  // r0 = 0 in the frame the leave row is selected, else 1

}  // namespace orvex::gen
