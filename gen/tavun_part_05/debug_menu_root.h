#pragma once

// The debug menu's root: its allocation helpers, the re-scale callback and the start and stop
// routines that own windows A, B and C.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05fe28);  // dbgmenu_alloc: r4 = bytes; r0 = debug UI pool block or 0
TAVUN_DECLARE(fn_8c05fe46);  // dbgmenu_heap_alloc: r4 = bytes; r0 = guest heap block or 0
TAVUN_DECLARE(fn_8c05fe70);  // dbgmenu_on_rescale: r4 = event (0 before, 1 after)
TAVUN_DECLARE(fn_8c0600b4);  // dbgmenu_start
TAVUN_DECLARE(fn_8c0601d0);  // dbgmenu_stop

}  // namespace orvex::gen
