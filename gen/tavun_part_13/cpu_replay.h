#pragma once

// Replay of the previous script step: the computer opponent runs the last earlier byte of
// another class than 7 once more on the second step state, while a step waits.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e7f2a);  // r4 offset, r5 fighter: class-6 step test, else a replay
TAVUN_DECLARE(fn_8c0e7f64);  // r4 wait code, r5 fighter: a wait that replays meanwhile
TAVUN_DECLARE(fn_8c0e84ea);  // r4 offset, r5 fighter, r6 0 to apply the class switch: replay

}  // namespace orvex::gen
