#pragma once

// The chain spawner operations: an effect waits until it lies far enough above (or below) the
// view, then continues itself as a copy 1024 units further on, handing it its lifetime.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c06d6);  // op: the upward chain; 1 once spawned or ended, else 0x80
TAVUN_DECLARE(fn_8c0c08da);  // op: the downward chain, releasing the stage when it ends

}  // namespace orvex::gen
