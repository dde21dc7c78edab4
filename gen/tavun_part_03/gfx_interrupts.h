#pragma once

// The graphics interrupt table: its driver node's install, attach (fourteen Holly sources
// registered with the kernel) and detach, the dispatcher the kernel calls with an entry index,
// the default handler and the query of the entry being dispatched.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c042580);      // r0 = the entry being dispatched (0 outside the dispatcher)
TAVUN_DECLARE(gfx_irq_handler);  // r4 = entry index; r0 = 0; 32 and above stop for good
TAVUN_DECLARE(fn_8c042b14);      // default handler: r0 = 1
TAVUN_DECLARE(fn_8c042b18);      // detach (r4 = node): every registered source removed; r0 = 0
TAVUN_DECLARE(fn_8c042ba0);      // attach (r4 = node); r0 = 0
TAVUN_DECLARE(fn_8c042da8);      // install: the node attached through the driver block

}  // namespace orvex::gen
