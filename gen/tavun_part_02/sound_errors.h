#pragma once

// The sound library's error reporter, its nestable critical section and its message channel.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0336a8);  // report (r4 = reporting routine, r5 = code)
TAVUN_DECLARE(fn_8c033c60);  // critical section: reset the depth
TAVUN_DECLARE(fn_8c033c68);  // critical section: enter
TAVUN_DECLARE(fn_8c033c90);  // critical section: leave
TAVUN_DECLARE(fn_8c034094);  // clear the message buffer and callback
TAVUN_DECLARE(fn_8c0340ae);  // the same, second copy
TAVUN_DECLARE(fn_8c0340c8);  // install the message callback
TAVUN_DECLARE(fn_8c0340d2);  // send one text
TAVUN_DECLARE(fn_8c0340f8);  // send two texts joined

}  // namespace orvex::gen
