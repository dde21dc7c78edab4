#pragma once

// The a029 handler that creates nothing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c0acc);  // r4 index, r5 target, r6 operands: saved in its frame; r0 = 0

}  // namespace orvex::gen
