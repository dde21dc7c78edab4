#pragma once

// Record service start-up: loads the play-time and statistics records from the newer of their
// good images, repairs a damaged twin, or rebuilds both records from their defaults.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c100d42);  // record service start-up
TAVUN_DECLARE(fn_8c0ffd18);  // play-time loader: r4 block; r0 0 loaded, 1 no good image
TAVUN_DECLARE(fn_8c0fff58);  // statistics loader: r4 block; r0 0 loaded, 1 no good image
TAVUN_DECLARE(fn_8c100d38);  // empty

}  // namespace orvex::gen
