#pragma once

// Object-script operations: the reserved ones, the conditional signals to the object itself,
// the frame counter reset, the placement at the parent, the wait point and the object step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08b676);  // reserved, 0 words
TAVUN_DECLARE(fn_8c08b68c);  // frame_count := 0
TAVUN_DECLARE(fn_8c08b6ac);  // place at the parent + spawn offset + (dx, dy)
TAVUN_DECLARE(fn_8c08b79e);  // signal on the last frame of a looping layer command, by loop count
TAVUN_DECLARE(fn_8c08b814);  // reserved, 2 words
TAVUN_DECLARE(fn_8c08b82a);  // signal when rising onto a floor item of the stage description
TAVUN_DECLARE(fn_8c08b898);  // reserved, 3 words (and the six twins after it)
TAVUN_DECLARE(fn_8c08b8ae);
TAVUN_DECLARE(fn_8c08b8c4);
TAVUN_DECLARE(fn_8c08b8da);
TAVUN_DECLARE(fn_8c08b8f0);
TAVUN_DECLARE(fn_8c08b906);
TAVUN_DECLARE(fn_8c08b91c);
TAVUN_DECLARE(fn_8c08b932);  // signal when frame_count reaches a count
TAVUN_DECLARE(fn_8c08b97e);  // signal when the parent switched scripts (not on a first pass)
TAVUN_DECLARE(fn_8c08b9d8);  // reserved, 6 words
TAVUN_DECLARE(fn_8c08b9ee);  // signal on leaving the stage or the view after being inside
TAVUN_DECLARE(fn_8c08bb14);  // wait point
TAVUN_DECLARE(fn_8c08bb6e);  // the object step while auto_step is set
TAVUN_DECLARE(fn_8c08bba4);  // signal when vel_x <= limit << 16
TAVUN_DECLARE(fn_8c08bbea);  // signal when vel_x >= limit << 16
TAVUN_DECLARE(fn_8c08bc30);  // signal when vel_y <= limit << 16
TAVUN_DECLARE(fn_8c08bc76);  // signal when vel_y >= limit << 16

}  // namespace orvex::gen
