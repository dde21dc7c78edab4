#pragma once

// The transfer descriptor rings: allocation under the pool lock, the fills, submission, the
// scheduling pass that starts each ring's head on its engine, the engine start-up and the
// serial-number query.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_ta_desc_alloc);         // r4 = ring; r0 = cleared descriptor (lock held) or 0
TAVUN_DECLARE(fn_8c0260c0);               // r0 = descriptor r4's time word
TAVUN_DECLARE(fn_8c0260e0);               // r0 = 256 while serial r4 is in a ring, else 257
TAVUN_DECLARE(gfx_ta_xfer_start);         // programs the engine for descriptor r4's mode
TAVUN_DECLARE(gfx_ta_xfer_schedule);      // r0 = 258 with the lock held, else 0
TAVUN_DECLARE(gfx_ta_desc_submit);        // queues descriptor r4; r0 = its serial
TAVUN_DECLARE(gfx_ta_desc_set_callback);  // descriptor r4's callback := r5
TAVUN_DECLARE(fn_8c0269c0);               // fills a PVR-DMA transfer; r0 = 0
TAVUN_DECLARE(fn_8c026a20);               // fills a channel-2 texture transfer; r0 = 0

}  // namespace orvex::gen
