#pragma once

// Single-precision helpers of the drawing code: sine and cosine of a 16-bit angle in r4,
// truncation and rounding away from zero around the C library's floor and ceiling, and a
// signed square root (argument fr4, result fr0).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c013518);  // fr0 = sin, fr1 = cos
TAVUN_DECLARE(fn_8c0134c0);  // fr0 = fr1 = cos
TAVUN_DECLARE(fn_8c0134d0);  // truncation toward zero
TAVUN_DECLARE(fn_8c0134f4);  // rounding away from zero
TAVUN_DECLARE(fn_8c013524);  // sign(x) * sqrt(|x|)

}  // namespace orvex::gen
