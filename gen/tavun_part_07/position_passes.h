#pragma once

// Position passes of the fight scene (task handlers): anchors, fighter limits, height bits.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0845aa);  // anchor pass over the registered objects
TAVUN_DECLARE(fn_8c08469c);  // fighter limit pass: side limits of the view and the floor
TAVUN_DECLARE(fn_8c0848a2);  // height-bit pass: y < 672, now and before

}  // namespace orvex::gen
