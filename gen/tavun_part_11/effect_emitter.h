#pragma once

// The emitter operation: while an effect holds its side's emitter slot and the owner stays in
// the expected state, it spawns effects at random points near the owner at random intervals.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bfe54);  // op: 0x80 while it emits, 1 once it stops

}  // namespace orvex::gen
