#pragma once

// Requests to fill the slot record of a fighter's team slot.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c077f92);  // with extended command 48 seen: the request (2, 2, 15, 5, 0); r0 = 0
TAVUN_DECLARE(fn_8c0797c4);  // r4 actor, r5-r7 and two stack words: the request, bit 0x200 of +0x498

}  // namespace orvex::gen
