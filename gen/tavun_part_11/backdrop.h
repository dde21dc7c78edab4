#pragma once

// The backdrop effect: its start, the backdrop task, and the streak tasks it starts.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c6a8a);  // streak task: move, pulse, draw, start the successor, end
TAVUN_DECLARE(fn_8c0c6c14);  // r4 mirrored flag, fr4 row height: start a streak task
TAVUN_DECLARE(fn_8c0c6ee6);  // backdrop task: pulse, draw the quad and its reflection, waves
TAVUN_DECLARE(fn_8c0c70f0);  // r4 fighter: start the backdrop effect unless one runs

}  // namespace orvex::gen
