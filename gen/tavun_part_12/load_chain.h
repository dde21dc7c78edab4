#pragma once

// The fight scene's load chain and its loading screen.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cc818);  // clears the loading screen's state
TAVUN_DECLARE(fn_8c0cc822);  // loading screen, one step per call: r0 1 when ready
TAVUN_DECLARE(fn_8c0cca2a);  // releases the loading screen's textures
TAVUN_DECLARE(fn_8c0cca80);  // clears the load chain's state
TAVUN_DECLARE(fn_8c0ccaa0);  // load chain, one step per call: r0 1 when complete

}  // namespace orvex::gen
