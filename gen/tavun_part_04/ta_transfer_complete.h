#pragma once

// Interrupt-time ends of TA and texture transfers: the list-transfer completion (graphics
// interrupt entries 17-19 and 21-25) and the TA overflow handler (entries 27 and 28). r4 =
// the word holding the dispatched entry; r0 = 1.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_list_transfer_complete);
TAVUN_DECLARE(gfx_ta_overflow_handler);

}  // namespace orvex::gen
