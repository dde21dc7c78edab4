#pragma once

// Action-script opcodes that place the actor against the view or stage limits (0xA03E), turn it
// about (0xA03F) and signal on a flag byte of its owner (0xA040).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c099bf4);  // 0xA03E: place or move by the view or stage limits
TAVUN_DECLARE(fn_8c099e34);  // 0xA03F: reverse the facing
TAVUN_DECLARE(fn_8c099e6c);  // 0xA040: signal when the owner's flags_281 matches a mask

}  // namespace orvex::gen
