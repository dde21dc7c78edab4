#pragma once

// The per-side request-bit task: start and stop requests in PlayerRecord.flags_12 settled into
// the state bits once per frame, and the side's per-frame flag word cleared. The seven rows
// inside it continue it on the frame its entry built.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0745c8);  // r4 the task: the whole step
TAVUN_DECLARE(fn_8c07460c);  // group A start test, then on
TAVUN_DECLARE(fn_8c074630);  // group B stop test, then on
TAVUN_DECLARE(fn_8c074658);  // group B stop: the local copy ANDed with r2 and stored, then on
TAVUN_DECLARE(fn_8c07466c);  // group B start test, then on
TAVUN_DECLARE(fn_8c074692);  // group C stop test, then on
TAVUN_DECLARE(fn_8c0746b2);  // group C start test, then on
TAVUN_DECLARE(fn_8c0746da);  // the per-frame flag word cleared, and the return

}  // namespace orvex::gen
