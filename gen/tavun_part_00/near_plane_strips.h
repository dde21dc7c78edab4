#pragma once

// The near-plane strip writer: runs of clean triangles as strips, crossing triangles to the
// triangle clipper, triangles wholly in front of the near plane dropped.

#include "gen/guest.h"

namespace orvex::gen {

// r4 = ProjectedVertex records, r5 = count, r6 = write position; r0 = the new write position.
TAVUN_DECLARE(fn_8c015844);

}  // namespace orvex::gen
