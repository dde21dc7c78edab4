#pragma once

// Controller condition records: a peripheral unit's last condition reply decoded into a
// PeripheralCondition (buttons in the current logic, edges, triggers with hysteresis, axes and
// the capability word), and the board's input callback slot.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c038c14);  // input callback r4 (0: none) into the board's callback slot
TAVUN_DECLARE(fn_8c038c38);  // reset record r4 to the no-unit state
TAVUN_DECLARE(fn_8c038cd0);  // decode reply r5 of unit r6 into record r4
TAVUN_DECLARE(fn_8c038eb8);  // r0 = capability word r4 rearranged
TAVUN_DECLARE(fn_8c038f04);  // caps of record r4 from port record r5
TAVUN_DECLARE(fn_8c038f78);  // read unit r4 into r5 (0: r0 = the kernel's record)

}  // namespace orvex::gen
