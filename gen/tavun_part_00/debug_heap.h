#pragma once

// The debug UI heap: first-fit blocks in address order over one region, each header keeping
// its caller, serial numbers and level, with leak reports through an installed hook.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c016188);  // initialise (base, size, report hook)
TAVUN_DECLARE(fn_8c016270);  // terminate: reports the blocks left
TAVUN_DECLARE(fn_8c016332);  // statistics (total free word, largest gap word)
TAVUN_DECLARE(fn_8c016382);  // open a level on the state r4
TAVUN_DECLARE(fn_8c0163bc);  // close a level: reports its blocks left
TAVUN_DECLARE(fn_8c01642a);  // placement (extent); r0 = header or 0
TAVUN_DECLARE(fn_8c01647e);  // release (payload)
TAVUN_DECLARE(fn_8c0164f2);  // allocate (bytes); r0 = payload or 0
TAVUN_DECLARE(fn_8c01655e);  // zeroed allocation (count, size); r0 = payload or 0
TAVUN_DECLARE(fn_8c0165e8);  // reallocate (payload, bytes); r0 = payload or 0

}  // namespace orvex::gen
