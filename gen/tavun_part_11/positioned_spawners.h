#pragma once

// Positioned a029 effect spawners: one effect (or two) at a point relative to the owner, with an
// animation and program of the member's own, some sending an event.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c2354);  // a029 handler: animation 10
TAVUN_DECLARE(fn_8c0c25b4);  // a029 handler: animation n - 2, event (n + 11) | 0x100
TAVUN_DECLARE(fn_8c0c2758);  // a029 handler: animation 15 + (n - 16) rem 3, events for 19-21
TAVUN_DECLARE(fn_8c0c299c);  // a029 handler: animation n - 6 (a byte)
TAVUN_DECLARE(fn_8c0c2b24);  // a029 handler: one or two counted effects for n 27-30

}  // namespace orvex::gen
