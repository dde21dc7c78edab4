#pragma once

// Stream set-up and the per-tick stream step, with the four entries inside the step's body.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c056354);  // set-up: r4 handle word; stacked count, then its buffer numbers
TAVUN_DECLARE(fn_8c0560e8);  // step: r4 handle
TAVUN_DECLARE(fn_8c056122);  // inside the step: the handle test (r10 handle, r4 control block)
TAVUN_DECLARE(fn_8c05612c);  // inside the step: the record look-up
TAVUN_DECLARE(fn_8c056258);  // inside the step: the exit (mask back, report r9)
TAVUN_DECLARE(fn_8c056276);  // inside the step: the frame release (returns r9)

}  // namespace orvex::gen
