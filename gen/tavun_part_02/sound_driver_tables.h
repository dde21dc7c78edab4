#pragma once

// One-shot parameter requests 21 and 22, and the readers of a slot's entry in the driver's
// slot table in sound RAM.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c032db0);  // request 22: parameter 1 (r4 = slot, r5 = value)
TAVUN_DECLARE(fn_8c032e28);  // request 21: parameter 0
TAVUN_DECLARE(fn_8c032ea0);  // zero reader
TAVUN_DECLARE(fn_8c032ef4);  // +12 parameter byte
TAVUN_DECLARE(fn_8c032f7c);  // +2 halfword
TAVUN_DECLARE(fn_8c033028);  // +0 flags with the slot's ramp bits
TAVUN_DECLARE(fn_8c033114);  // +10 parameter byte
TAVUN_DECLARE(fn_8c03319c);  // +7 parameter byte
TAVUN_DECLARE(fn_8c033224);  // +16 word less 0x8000
TAVUN_DECLARE(fn_8c0332b0);  // +32 word
TAVUN_DECLARE(fn_8c033328);  // +5 parameter byte

}  // namespace orvex::gen
