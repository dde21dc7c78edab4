#pragma once

// The stream player's entry points into the stream routines of the sound library, and the pool
// of "SPSR" buffer numbers its streams take.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05633c);  // -> stream release
TAVUN_DECLARE(fn_8c056348);  // -> play position
TAVUN_DECLARE(fn_8c0565f0);  // stream start, reported once more on failure
TAVUN_DECLARE(fn_8c05661c);  // -> part reset
TAVUN_DECLARE(fn_8c056628);  // part parameters with r7 a signed byte mapped to 0-127
TAVUN_DECLARE(fn_8c056664);  // -> request 43
TAVUN_DECLARE(fn_8c056670);  // -> request 41
TAVUN_DECLARE(fn_8c05667c);  // -> ramp of part word 1
TAVUN_DECLARE(fn_8c056688);  // -> ramp of part word 6
TAVUN_DECLARE(fn_8c056694);  // -> part count
TAVUN_DECLARE(fn_8c0566a0);  // -> ramp of part word 0
TAVUN_DECLARE(fn_8c0566ac);  // -> stream stop
TAVUN_DECLARE(fn_8c0566b8);  // pool set-up
TAVUN_DECLARE(fn_8c0566de);  // pool take: r0 = entry or 0
TAVUN_DECLARE(fn_8c056706);  // pool give back: r4 entry
TAVUN_DECLARE(fn_8c05670c);  // r0 = the entry r4's buffer number

}  // namespace orvex::gen
