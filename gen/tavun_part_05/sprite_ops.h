#pragma once

// Sprite-script operations: position, glide, size, alpha, angle, mirror bits, quad colour,
// frame wait, end operations, a no-operation, events and the draw helpers' scene task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0656e4);  // frame wait: frames
TAVUN_DECLARE(fn_8c0659dc);  // position: x, y
TAVUN_DECLARE(fn_8c065a0e);  // shift: dx, dy
TAVUN_DECLARE(fn_8c065a48);  // glide: dx, dy, frames
TAVUN_DECLARE(fn_8c065ab0);  // size: width, height
TAVUN_DECLARE(fn_8c065af2);  // angle
TAVUN_DECLARE(fn_8c065b12);  // mirror bits
TAVUN_DECLARE(fn_8c065b4c);  // alpha
TAVUN_DECLARE(fn_8c065d8e);  // event: selector, entry
TAVUN_DECLARE(fn_8c065e5a);  // no-operation
TAVUN_DECLARE(fn_8c065e7a);  // end mark, finish
TAVUN_DECLARE(fn_8c065ea0);  // end mark, hold
TAVUN_DECLARE(fn_8c065ec6);  // end mark, restart
TAVUN_DECLARE(fn_8c065eec);  // scene task: mode, word 0, word 1
TAVUN_DECLARE(fn_8c065fe8);  // quad colour: high, low

}  // namespace orvex::gen
