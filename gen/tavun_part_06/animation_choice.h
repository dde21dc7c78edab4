#pragma once

// The animation choice of an action switch and the animation byte step of an object.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c079176);  // r4 actor, r5 action: its animation data and category; r0 = +0x498
TAVUN_DECLARE(fn_8c079230);  // r4 actor: one byte further through its animation data

}  // namespace orvex::gen
