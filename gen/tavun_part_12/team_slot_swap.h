#pragma once

// The task that replaces a team member with a newly drawn character during the fight.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cd2c8);  // task handler: r4 the task, its work record names side and slot

}  // namespace orvex::gen
