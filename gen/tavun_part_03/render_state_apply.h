#pragma once

// The render values waiting in the frame scheduler's state, applied at a render start; the
// background-plane upload into a context's background area; the border colour setter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c043da0);             // r4 = context: the background block uploaded, skip field set
TAVUN_DECLARE(fn_8c043e00);             // VO_BORDER_COL = r4 & 0xffffff; r0 = 0
TAVUN_DECLARE(gfx_render_state_apply);  // r4 = context slot 0/1, r5 = context; r0 = 0

}  // namespace orvex::gen
