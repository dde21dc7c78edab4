#pragma once

// Asynchronous texture-set loading, one step per call: the request step walks the set's
// entries, the state dispatch starts a request for one entry and runs the machine's handlers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f3448);  // r4 TextureSet; r0 1 done, 0 loading, -1 failed
TAVUN_DECLARE(fn_8c0f34a2);  // r4 TextureSet, r5 entry index; r0 the last handler's result

}  // namespace orvex::gen
