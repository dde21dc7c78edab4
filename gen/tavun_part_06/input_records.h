#pragma once

// Input records: the input channel of a descriptor, the field readers of the three banks, the
// control-word writers, the state-word clear and the channel hook every channel routine calls.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07a1d0);  // channel hook: r4 channel, r0 = r4
TAVUN_DECLARE(fn_8c07a3e2);  // input channel of descriptor r4
TAVUN_DECLARE(fn_8c07a40c);  // clear the state words and hold counters of live record r4
TAVUN_DECLARE(fn_8c07a47e);  // live record r4, field selector r5
TAVUN_DECLARE(fn_8c07a52a);  // raw record 16 + r4, field selector r5
TAVUN_DECLARE(fn_8c07c7c2);  // board-input copy 8 + r4, field selector r5
TAVUN_DECLARE(fn_8c07bb6c);  // control word of live record r4 = r5
TAVUN_DECLARE(fn_8c07bba4);  // control word of live record r4 |= r5
TAVUN_DECLARE(fn_8c07bbe0);  // control word of live record r4 &= ~r5

}  // namespace orvex::gen
