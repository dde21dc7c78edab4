#pragma once

// The per-frame task callbacks of a029 effect actors: animation, then the effect program.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c6056);  // r4 task: animate, step the program, register or end the effect
TAVUN_DECLARE(fn_8c0c613c);  // r4 task: the lighter step (no end test, no registration)

}  // namespace orvex::gen
