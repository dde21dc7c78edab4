#pragma once

// The debug UI pointer's step (motion, bounds, focus, drags, messages) and its drawing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02ced0);  // one pointer step (pointer r4)
TAVUN_DECLARE(fn_8c02d314);  // draw the pointer's shape at its position

}  // namespace orvex::gen
