#pragma once

// Basic command conditions and the command checks: the basic condition on a state word, the
// history direction condition, the command check of a number and the two entry checks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07df88);  // entry direction check: r4 actor, r5 CommandEntry
TAVUN_DECLARE(fn_8c07e01e);  // basic condition: r4 channel, r5 code, r6 press-edge flag
TAVUN_DECLARE(fn_8c07e170);  // history condition: r4 channel, r5 extended index, r6 code
TAVUN_DECLARE(fn_8c07e3a6);  // entry command check: r4 actor, r5 CommandEntry
TAVUN_DECLARE(fn_8c07e3ec);  // command check: r4 channel, r5 command number, r6 flags

}  // namespace orvex::gen
