#pragma once

// The data loader's load slots: reset, release of the open streams, and the combined status of
// a range of slots.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a9c54);  // releases the streams on the stack, then resets
TAVUN_DECLARE(fn_8c0a9cb8);  // slots -1, stack and count 0
TAVUN_DECLARE(fn_8c0a9d9c);  // r4 first, r5 last slot (low bytes); r0 = combined status

}  // namespace orvex::gen
