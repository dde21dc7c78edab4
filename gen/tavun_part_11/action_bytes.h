#pragma once

// The per-action bytes of a character's action byte table: part 0 the action's flag byte, part
// 1 the record index of its hit parameters.

#include "gen/guest.h"

namespace orvex::gen {

// r4 descriptor, r5 selector, r6 variant, r7 action, stack word 0 part: the byte, or 0.
TAVUN_DECLARE(fn_8c0bd116);

}  // namespace orvex::gen
