#pragma once

// Writers of the 32-byte TA global parameter that starts a primitive: polygon headers with and
// without a texture control word and sprite headers, for the opaque or the translucent list.
// Each returns r0 = write position + 32, where the primitive's vertices follow.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0239d8);  // opaque polygon
TAVUN_DECLARE(fn_8c023a0a);  // translucent polygon
TAVUN_DECLARE(fn_8c023a36);  // opaque textured polygon
TAVUN_DECLARE(fn_8c023a6e);  // translucent textured polygon
TAVUN_DECLARE(fn_8c023dd8);  // opaque sprite, r4 = base colour
TAVUN_DECLARE(fn_8c023e48);  // translucent sprite, r4 = base colour

}  // namespace orvex::gen
