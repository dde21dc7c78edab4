#pragma once

// Action link code lookups: the link code entry check of a command and the availability check
// of an action.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07e8fc);  // entry check: r4 actor, r5 CommandEntry; stores its link code
TAVUN_DECLARE(fn_8c07f6c0);  // availability: r4 actor, r5 action; its link code, or 0

}  // namespace orvex::gen
