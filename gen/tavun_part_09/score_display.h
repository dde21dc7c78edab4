#pragma once

// The side score display task of a fight.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a9318);  // task routine: r4 = the task, work u32 = side 0 or 1

}  // namespace orvex::gen
