#pragma once

// The a029 handlers that build an event word from their operands and send it now, keep it in
// the owner, or send it through a deferred-event effect on the next frame, whose callback is
// here too.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c1980);  // a029 handler: the owner's a029_word_5a0 = the word; r0 = 0
TAVUN_DECLARE(fn_8c0c1d14);  // a029 handler: send the word for the owner now; r0 = 0
TAVUN_DECLARE(fn_8c0c1c04);  // a029 handler: the deferred-event effect; r0 = its task or 0
TAVUN_DECLARE(fn_8c0c1afa);  // r4 its task: send one of the side's words, then delete itself

}  // namespace orvex::gen
