#pragma once

// The computer opponent's vertical reach windows, from the last two bytes of a range item.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e5658);  // r4 fighter: r0 = 1 when the opponent is in the window of its situation
TAVUN_DECLARE(fn_8c0e5798);  // r4 fighter, r5 record with an i16 y: r0 = 1 when in the window

}  // namespace orvex::gen
