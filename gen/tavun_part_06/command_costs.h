#pragma once

// The gauge costs charged when command-input record 0 executes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07d548);  // cost step: r4 actor, r0 = 0

}  // namespace orvex::gen
