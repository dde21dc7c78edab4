#pragma once

// The stage loader, one step per call over frames, and the stage release.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0886ac);  // one step of the stage load: r0 = 1 once the stage is complete
TAVUN_DECLARE(fn_8c08900c);  // frees the stage's blocks and resident textures

}  // namespace orvex::gen
