#pragma once

// The actor status bits: clear, start (with its two continuation entries), the per-frame step,
// end and arm step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dc5dc);  // status clear: r4 actor
TAVUN_DECLARE(fn_8c0dc65a);  // status start: r4 actor, r5 mask
TAVUN_DECLARE(fn_8c0dc676);  // the start loop from its bit test (the start's frame)
TAVUN_DECLARE(fn_8c0dc690);  // the start loop after a start routine (the start's frame)
TAVUN_DECLARE(fn_8c0dc6b4);  // status step: r4 actor
TAVUN_DECLARE(fn_8c0dcaa8);  // status end: r4 actor, r5 mask
TAVUN_DECLARE(fn_8c0dcb04);  // arm step: r4 actor, r5 bit

}  // namespace orvex::gen
