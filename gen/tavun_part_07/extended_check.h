#pragma once

// The extended command check with its answer cached in the command marks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07e470);  // r4 channel, r5 extended index: 1 matched now, 2 matched before, 0
TAVUN_DECLARE(fn_8c07e4ae);  // the check from its mark test, on a frame the check set up
TAVUN_DECLARE(fn_8c07e4c8);  // the check from its sequence match, on that frame

}  // namespace orvex::gen
