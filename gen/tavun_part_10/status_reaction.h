#pragma once

// The status reaction step: defeat, stun and guard break turned into the actions that start
// them, and the stun countdown.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0acdec);  // r4 actor: r0 the action to start, 0 at a stun's end, or -1

}  // namespace orvex::gen
