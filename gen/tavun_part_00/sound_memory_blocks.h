#pragma once

// The sound library's memory-block entry points: allocate, free, free all, state query,
// parameter set-up and transfer-mode selection.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01b868);  // allocate: r4 = where the handle goes
TAVUN_DECLARE(fn_8c01b92c);  // free: r4 = handle
TAVUN_DECLARE(fn_8c01ba1c);  // free every block but the library's own three
TAVUN_DECLARE(fn_8c01bae0);  // state query: r4 = handle, r5 = where the state goes
TAVUN_DECLARE(fn_8c01bb58);  // parameter set-up: r4 handle, r5 address, r6 count, r7 callback, [r15] argument
TAVUN_DECLARE(fn_8c01bbf8);  // transfer mode: r4 = 0 processor copy, 1 DMA

}  // namespace orvex::gen
