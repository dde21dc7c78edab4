#pragma once

// Slot and part request builders (requests 5, 6, 7, 8, 24 for a whole slot; 37, 38, 40 for the
// parts of a stream), the slot and part default resets, and the part status query.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c055a1c);  // slot default reset: r4 slot
TAVUN_DECLARE(fn_8c055a90);  // request 7: r4 slot, r5 value (16-bit, x 4)
TAVUN_DECLARE(fn_8c055b18);  // request 6: r4 slot, r5 value (byte)
TAVUN_DECLARE(fn_8c055b90);  // request 8: r4 slot, r5 value (16-bit)
TAVUN_DECLARE(fn_8c055c14);  // request 5: r4 slot, r5 value (byte)
TAVUN_DECLARE(fn_8c055c8c);  // part default reset: r4 slot, r5 part or -1
TAVUN_DECLARE(fn_8c055d40);  // request 38: r4 slot, r5 part or -1, r6 value (byte)
TAVUN_DECLARE(fn_8c055e00);  // request 40: r4 slot, r5 part or -1, r6 value (16-bit, limited)
TAVUN_DECLARE(fn_8c055ef0);  // request 37: r4 slot, r5 part or -1, r6 value (byte)
TAVUN_DECLARE(fn_8c055fb0);  // part status: r4 slot, r5 part, r6 status word
TAVUN_DECLARE(fn_8c0562b8);  // request 24: r4 slot, r5 value (16-bit)

}  // namespace orvex::gen
