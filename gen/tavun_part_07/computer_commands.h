#pragma once

// Commands entered on computer-controlled input channels: the command entry with its sequence
// writer, the computer opponent's reaction to a buffered command, and the computer opponent's
// command input by the character's command table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08104c);  // r4 channel, r5 command number, r6 buttons, r7 duration: r0 = 0
TAVUN_DECLARE(fn_8c0811f8);  // r4 InputRecord, r5 sequence, r6 nested: 1, or 0 for a nested sub-step
TAVUN_DECLARE(fn_8c08148c);  // r4 actor: basic command 4 with the opponent's buffered buttons
TAVUN_DECLARE(fn_8c080e90);  // r4 channel, r5 character, r6 command index: enters the command
TAVUN_DECLARE(fn_8c081424);  // r5 character, r6 command index, r7 selector: a CommandEntry field

}  // namespace orvex::gen
