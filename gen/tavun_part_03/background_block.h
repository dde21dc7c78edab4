#pragma once

// The background plane's parameter block: ISP/TSP, TSP and texture control words and three
// vertices, with exactly the vertex words the plane's parameter format asks for.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_fog_params_pack);  // r4 = background plane description; r0 = 0

}  // namespace orvex::gen
