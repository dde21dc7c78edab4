#pragma once

// The gated absolute-position effect handler and the entry points registered at the join
// points of its operand reading and its animation choice, which run on its frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c17c8);  // a029 handler: while gate bit 0 is set, one effect at (x, y)
TAVUN_DECLARE(fn_8c0c1830);  // r0 the advanced pointer: store it, the second operand's address
TAVUN_DECLARE(fn_8c0c1842);  // r0 = pointer - 2
TAVUN_DECLARE(fn_8c0c1846);  // r0 the second operand's address: y, then the rest
TAVUN_DECLARE(fn_8c0c185a);  // r0 = pointer + 1
TAVUN_DECLARE(fn_8c0c185e);  // r0 the advanced pointer: store it, the third operand's address
TAVUN_DECLARE(fn_8c0c1870);  // r0 = pointer - 1
TAVUN_DECLARE(fn_8c0c1874);  // r0 the third operand's address: kind, allocation, set-up
TAVUN_DECLARE(fn_8c0c18b2);  // animation (kind & 3) + 26, then the set-up
TAVUN_DECLARE(fn_8c0c18c2);  // animation 26, then the set-up
TAVUN_DECLARE(fn_8c0c18d4);  // request the animation, set the effect up, return
TAVUN_DECLARE(fn_8c0c1946);  // close the frame: r0 = its result word

}  // namespace orvex::gen
