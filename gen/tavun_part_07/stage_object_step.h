#pragma once

// A stage object's per-frame step, its inside bits and the clear of one of its parts.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c086920);  // steps object r4: layer update, motion, scale, inside bits, register
TAVUN_DECLARE(fn_8c086998);  // r0 = stage box | view outcode of object r4; sets its inside bits
TAVUN_DECLARE(fn_8c086a00);  // clears the LayerPart r4; r0 = 0

}  // namespace orvex::gen
