#pragma once

// Scripted text tasks: the first-frame handlers of a text and of a scrolling line, the starter
// and the line spawner's handlers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c75a0);  // r4 TaskRecord: first frame of a text, then the text handler
TAVUN_DECLARE(fn_8c0c76cc);  // r4 TaskRecord: first frame of a scrolling line
TAVUN_DECLARE(fn_8c0c83f4);  // r4 mode, r5 list, r6 script, r7 x; stack y, velocity, parent
TAVUN_DECLARE(fn_8c0c854c);  // r4 TaskRecord: spawner, starts one line
TAVUN_DECLARE(fn_8c0c85ec);  // r4 TaskRecord: spawner, waits for the next line
TAVUN_DECLARE(fn_8c0c8658);  // r4 TaskRecord: spawner, idle

}  // namespace orvex::gen
