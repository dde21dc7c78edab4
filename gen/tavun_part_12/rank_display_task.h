#pragma once

// The rank display task: its loading program, then its presentation program.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d971c);  // loading program: r4 = task
TAVUN_DECLARE(fn_8c0d992a);  // presentation program: r4 = task

}  // namespace orvex::gen
