#pragma once

// Projection of textured model-space strips into the vertex scratch buffer, with the far and
// near classification.

#include "gen/guest.h"

namespace orvex::gen {

// r4 = ModelVertex array, r5 = count, r6 = ProjectedVertex array, fr4-fr7 = scales and
// offsets; r0 = 0 (all beyond the near limit), 1 (some at or in front), -1 (one past the far
// limit: stopped there).
TAVUN_DECLARE(fn_8c0157d4);

}  // namespace orvex::gen
