#pragma once

// The two command queues that animation frames fill: a029 commands and animation events.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c082408);  // append an a029 command: r4 task, r5 command, r6 x, r7 y
TAVUN_DECLARE(fn_8c08249a);  // empty the a029 queue
TAVUN_DECLARE(fn_8c0824b8);  // dispatch and empty the a029 queue
TAVUN_DECLARE(fn_8c082528);  // append an event: r4 task, r5 event word
TAVUN_DECLARE(fn_8c082574);  // empty the event queue
TAVUN_DECLARE(fn_8c08258c);  // dispatch and empty the event queue

}  // namespace orvex::gen
