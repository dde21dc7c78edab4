#pragma once

// The per-frame credit monitor of the game step and its hand-over to scene 6.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d4784);  // credit monitor: coin event, change and join bits, saved copies
TAVUN_DECLARE(fn_8c0d64d6);  // makes the scene-6 handler the system task's unless on scene 6

}  // namespace orvex::gen
