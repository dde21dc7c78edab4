#pragma once

// The state of each extended command since the last clear of the command marks: bit 0
// evaluated, bit 1 matched.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07cc08);  // r4 index: the state before, with the evaluated bit now set
TAVUN_DECLARE(fn_8c07cc50);  // r4 index: sets the matched bit, the state after

}  // namespace orvex::gen
