#pragma once

// Stream objects: allocation, filling in by name or pack entry, the two open operations and
// the end-of-transfer clean-up.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01f382);  // r0 = first free stream object, or 0
TAVUN_DECLARE(fn_8c01f3a8);  // allocate: r0 = object or 0
TAVUN_DECLARE(fn_8c01f3f4);  // fill in r4 by name r5 from size queries: r0 = 0 or negative
TAVUN_DECLARE(fn_8c01f466);  // fill in r4 by name r5, open argument r6: r0 = 0 or -1
TAVUN_DECLARE(fn_8c01f542);  // open by name r4, open argument r5: r0 = object or 0
TAVUN_DECLARE(fn_8c01f5a2);  // fill in r4 from pack slot r5, entry r6: r0 = 0 or -3
TAVUN_DECLARE(fn_8c01f620);  // open pack slot r4, entry r5: r0 = object or 0
TAVUN_DECLARE(fn_8c01f680);  // end-of-transfer clean-up of the object r4

}  // namespace orvex::gen
