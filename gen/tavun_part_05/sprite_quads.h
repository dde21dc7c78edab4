#pragma once

// Screen-fixed sprite quads: the one-colour quad (queued, or captured into a quad slot) and the
// anchored quad with corner colours.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c062010);  // one-colour quad, r4 = SpriteElementData
TAVUN_DECLARE(fn_8c062b0c);  // anchored quad, r4 = SpriteElementData

}  // namespace orvex::gen
