#pragma once

// Unit presence after each transfer cycle: the port presence step, the per-unit step and the
// main-unit and expansion-unit handlers that raise attach and detach events and choose each
// unit's next automatic command.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0513b8);  // port presence step: r4 port; 0, or -1 when the port went empty
TAVUN_DECLARE(fn_8c051534);  // per-unit step: r4 unit, r5 port; r0 = 0
TAVUN_DECLARE(fn_8c0517d8);  // main unit: r5 port record, r6 device record, r7 reply frame
TAVUN_DECLARE(fn_8c0518c0);  // expansion unit: r4 bit, r5 port entry, r6/r7 records, stacked frame

}  // namespace orvex::gen
