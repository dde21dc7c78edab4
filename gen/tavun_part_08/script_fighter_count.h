#pragma once

// Action-script opcodes 0xA067 to 0xA06B: fighter-count conditions of the own and the opponent
// side, the camera offset words and bits of the own side's player flag word.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09bc90);  // 0xA067: signal when the own side's fighter count compares
TAVUN_DECLARE(fn_8c09bd28);  // 0xA068: the same for the opponent side
TAVUN_DECLARE(fn_8c09bdc2);  // 0xA069: camera offsets = 2 * w0, 2 * w1
TAVUN_DECLARE(fn_8c09be06);  // 0xA06A: signal when bit 0 of the side's flags_12 is set
TAVUN_DECLARE(fn_8c09be64);  // 0xA06B: set bit 1 of the side's flags_12

}  // namespace orvex::gen
