#pragma once

// Near-plane handling of projected Gouraud strips: the splitter that keeps visible runs as
// strips, and the triangle clipper for triangles that cross the near plane.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c014ecc);  // split r5 projected vertices from r4, writing at r6; r0 = end
TAVUN_DECLARE(fn_8c015038);  // clip triangle r4, r5, r6, writing at r7; r0 = end

}  // namespace orvex::gen
