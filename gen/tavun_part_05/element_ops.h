#pragma once

// Operations of the element script task (reached through its operation table): sprite start,
// frame wait, the three end operations, element size and signal.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c065536);  // start a sprite element: record offset, script index
TAVUN_DECLARE(fn_8c0655ac);  // frame wait: frame count
TAVUN_DECLARE(fn_8c0655e8);  // end mark, finish
TAVUN_DECLARE(fn_8c065608);  // end mark, hold
TAVUN_DECLARE(fn_8c065628);  // end mark, restart
TAVUN_DECLARE(fn_8c065648);  // element size: width, height
TAVUN_DECLARE(fn_8c06569c);  // element signal

// Shared with the sprite twins: the frame wait on the wait count of the ElementScriptState at
// `state` (operand at r4), and an end operation's mark; each sets r0 to the result.
void script_frame_wait(Fn& f, u32 state);
void script_end_mark(Fn& f, u32 state, u32 result);

}  // namespace orvex::gen
