#pragma once

// The "MIDI" ramp engine and the ramp start of a "MIDI" slot's word +40.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04c328);  // "MIDI" engine; r0 = 0 or 0x0d000001
TAVUN_DECLARE(fn_8c04c544);  // ramp start: r4 slot, r5 target (signed byte), r6 duration

}  // namespace orvex::gen
