#pragma once

// Frame begin and end with the frame-buffer capture, the render pass cursor, the list swap,
// the shutdown of the frame machinery, the readiness test, the list buffer size and small
// getters and forwarders to the graphics library.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c011688);  // frame begin
TAVUN_DECLARE(fn_8c0117c8);  // frame end; r0 = the library's frame counter step
TAVUN_DECLARE(fn_8c01186e);  // start the next pass
TAVUN_DECLARE(fn_8c0118aa);  // pass cursor to pass 0, start it
TAVUN_DECLARE(fn_8c011914);  // finish the remaining passes
TAVUN_DECLARE(fn_8c01197e);  // list swap with selector r4
TAVUN_DECLARE(fn_8c011946);  // bus set-up for the capture transfers (r4 mode)
TAVUN_DECLARE(fn_8c01160c);  // read-back completion callback (r4 descriptor)
TAVUN_DECLARE(fn_8c01155a);  // shutdown of the frame machinery
TAVUN_DECLARE(fn_8c0115bc);  // readiness test; r0 = 0, 1 or 2
TAVUN_DECLARE(fn_8c011534);  // horizontal-blank interrupt position; r0 = 1 or -1
TAVUN_DECLARE(fn_8c011476);  // list buffer block size for configuration r4
TAVUN_DECLARE(fn_8c01151c);  // the remainder list of pass r4
TAVUN_DECLARE(fn_8c011554);  // r0 = the image word 0x8c1164c4
TAVUN_DECLARE(fn_8c0115a8);  // r0 = the display mode word
TAVUN_DECLARE(fn_8c0115b6);  // continues in the library's frame synchronisation step
TAVUN_DECLARE(fn_8c011868);  // continues in the library's frame-slot state query

}  // namespace orvex::gen
