#pragma once

// Channel operations (the table at 0x8c12a7e0) and their dispatch.

#include "gen/guest.h"

namespace orvex::gen {

// Operations: r4 = operand pointer, r5 = ActorRecord, r6 = channel (1 or 2); r0 = operand bytes.
TAVUN_DECLARE(fn_8c083966);  // reset: mode 1, everything but the swing 0
TAVUN_DECLARE(fn_8c0839e8);  // one-shot step a
TAVUN_DECLARE(fn_8c083a70);  // velocity a << 8
TAVUN_DECLARE(fn_8c083afc);  // velocity a << 8, acceleration b << 4
TAVUN_DECLARE(fn_8c083b9c);  // acceleration a << 4, velocity kept
TAVUN_DECLARE(fn_8c083c20);  // velocity a << 8 scaled by 2b, mode 2
TAVUN_DECLARE(fn_8c083cf2);  // anchored, offset a
TAVUN_DECLARE(fn_8c083d80);  // draw offset a
TAVUN_DECLARE(fn_8c083e0e);  // one-shot step a >> 8
TAVUN_DECLARE(fn_8c083ea4);  // swing: velocity a << 8, amplitude b >> 8
TAVUN_DECLARE(fn_8c083f64);  // swing: velocity a << 8, acceleration b << 4, amplitude c >> 8
TAVUN_DECLARE(fn_8c084038);  // dispatch: operation r5 & 15 on channel r4 of the first stack word

}  // namespace orvex::gen
