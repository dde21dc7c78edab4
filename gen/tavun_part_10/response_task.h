#pragma once

// The response action task: every frame it moves each team fighter through the response
// actions by its direction input, its response phase, the other side's reach and level; and
// the reaction entry that starts the response timers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b85ce);  // r4 its TaskRecord (unread): one frame for every team fighter
TAVUN_DECLARE(fn_8c0b8f4e);  // r4 fighter: the reaction action set up, or -1

}  // namespace orvex::gen
