#pragma once

// Aux channel operations of stage objects (the tables at 0x8c12a820 and 0x8c12a840) and the
// AuxRecord step.

#include "gen/guest.h"

namespace orvex::gen {

// Operations: r4 = operand cursor, r5 = AuxRecord, r6 = channel (1 or 2); r0 = operand bytes.
TAVUN_DECLARE(fn_8c084c14);  // no-op
TAVUN_DECLARE(fn_8c084c2e);  // value 1.0, velocity and acceleration 0
TAVUN_DECLARE(fn_8c084c86);  // value from the 8.8 operand a, velocity and acceleration 0
TAVUN_DECLARE(fn_8c084d02);  // velocity a << 2, acceleration b << 2
TAVUN_DECLARE(fn_8c084d66);  // step both channels
TAVUN_DECLARE(fn_8c084dc0);  // placeholder, no operands
TAVUN_DECLARE(fn_8c084dda);  // placeholder, no operands
TAVUN_DECLARE(fn_8c084df4);  // placeholder, one operand passed over
TAVUN_DECLARE(fn_8c084e0e);  // placeholder, two operands passed over

}  // namespace orvex::gen
