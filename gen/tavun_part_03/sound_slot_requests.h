#pragma once

// "MIDI" slot allocation and the slot requests 1 (start on a bank entry), 2 (stop) and 14
// (release, with the slot's ramp blocks reset).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04c0b8);  // allocate a "MIDI" slot: r4 output word
TAVUN_DECLARE(fn_8c04c13c);  // request 14: r4 slot
TAVUN_DECLARE(fn_8c04c1b4);  // request 1: r4 slot, r5 bank, r6 byte value, r7 value 0-31
TAVUN_DECLARE(fn_8c04c2a4);  // request 2: r4 slot

}  // namespace orvex::gen
