#pragma once

// A stage layer's parallax offset and the drawing of one stage quad on its layer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08651c);  // r0 = parallax offset of layer r4 along x (r5 = 0) or y
TAVUN_DECLARE(fn_8c08660c);  // place quad r5 at position r4 on layer r6; queue (r7 = 0) or draw

}  // namespace orvex::gen
