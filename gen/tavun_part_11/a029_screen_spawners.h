#pragma once

// a029 handlers that create effects at fixed points of the visible screen.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c4d9c);  // four sprite effects in a row, a black flash after each
TAVUN_DECLARE(fn_8c0c4f9c);  // two sprite effects, the second 512 higher
TAVUN_DECLARE(fn_8c0c59e0);  // the side's effect, tied to the owner; recorded in its side record

}  // namespace orvex::gen
