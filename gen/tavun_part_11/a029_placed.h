#pragma once

// a029 handlers that create one effect at a point given relative to the owner.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c3f04);  // stand-alone effect at x, y = 672; animation index + 250
TAVUN_DECLARE(fn_8c0c40d0);  // stand-alone effect; animation index + 252 by side or control
TAVUN_DECLARE(fn_8c0c43d2);  // stand-alone effect; animation 2 x index + 176
TAVUN_DECLARE(fn_8c0c5854);  // effect tied to the owner at the point; animation 202 + index

}  // namespace orvex::gen
