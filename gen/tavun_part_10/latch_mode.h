#pragma once

// The latch mode of an actor object: switched on or off after resolved contacts, and the value
// it latches out of signal_f6 (or the side's default for the actor's slot).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ad29c);  // r4 actor: r0 the latch value, mapped through the image's table
TAVUN_DECLARE(fn_8c0ad356);  // r4 actor, r5 on byte, r6 mode bits: latch mode switched

}  // namespace orvex::gen
