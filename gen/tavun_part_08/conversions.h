#pragma once

// Fixed-point and float conversions with scale factors kept in the program image.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c095110);  // fr0 = 8.8 value r4 as a float
TAVUN_DECLARE(fn_8c095156);  // r0 = fr4 scaled and truncated
TAVUN_DECLARE(fn_8c095180);  // fr0 = signed r4 / scale

}  // namespace orvex::gen
