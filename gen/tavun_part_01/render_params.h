#pragma once

// Render parameter setters (applied at the next render start), the border colour, and the
// work-area size calculation of the render-pass set-up.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02b6e0);  // border colour := the stacked word, at once; r0 = 0
TAVUN_DECLARE(fn_8c02b720);  // shadow scale r4 (signed); r0 = 0
TAVUN_DECLARE(fn_8c02b7a0);  // fog clamp max and min := the two stacked words; r0 = 0
TAVUN_DECLARE(fn_8c02b840);  // cull value := fr4; r0 = 120
TAVUN_DECLARE(fn_8c02b8a0);  // punch-through alpha reference := r4; r0 = 0
TAVUN_DECLARE(fn_8c02b900);  // scaler coefficients := r4, r5; r0 = 0
TAVUN_DECLARE(fn_8c02b960);  // work-area sizes of the request at r4; r0 = 0 or 18

}  // namespace orvex::gen
