#pragma once

// Projected strip drawers: project, drop past the far limit, write directly when every vertex
// is beyond the near limit, else through a near-plane writer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0154c0);  // untextured points inside a begun strip (r4 = points, r5 = count)
TAVUN_DECLARE(fn_8c0156ec);  // textured strip, begin to commit (r4 = vertices, r5 = count, r6 = list)

}  // namespace orvex::gen
