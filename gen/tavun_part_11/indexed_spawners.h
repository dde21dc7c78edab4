#pragma once

// Positioned a029 effect spawners whose animation follows the index, and the row at the tail of
// one of them, which runs on that handler's frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c2e58);  // a029 handler, while gate bit 0 is set: animations 26-28, 41-42
TAVUN_DECLARE(fn_8c0c3044);  // a029 handler: animation n - 7
TAVUN_DECLARE(fn_8c0c31cc);  // a029 handler: animations 35-37 or 39, event 0x114, a raise
TAVUN_DECLARE(fn_8c0c33d4);  // a029 handler: animation n - 41 (raised) or n - 4
TAVUN_DECLARE(fn_8c0c3584);  // a029 handler: animation n - 3
TAVUN_DECLARE(fn_8c0c36ec);  // the actor-list add and return of fn_8c0c3584, on its frame
TAVUN_DECLARE(fn_8c0c3960);  // a029 handler: animation 2n - 49, counted with selector 9

}  // namespace orvex::gen
