#pragma once

// Action-script opcodes 0xA012 to 0xA01B: script routine calls, the special object request,
// flag bits and conditions on the actor's animation record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c098804);  // 0xA012: first pass: script routine w0
TAVUN_DECLARE(fn_8c098846);  // 0xA013: script routine w0
TAVUN_DECLARE(fn_8c09887a);  // 0xA014: first pass: special object request w0-w3
TAVUN_DECLARE(fn_8c098912);  // 0xA015: request mark cleared
TAVUN_DECLARE(fn_8c09893c);  // 0xA016: contact flag bit 4 set
TAVUN_DECLARE(fn_8c098960);  // 0xA017: contact flag bit 4 cleared
TAVUN_DECLARE(fn_8c098988);  // 0xA018: bit mask byte from bit number w0
TAVUN_DECLARE(fn_8c0989c8);  // 0xA019: one operand, nothing done
TAVUN_DECLARE(fn_8c0989de);  // 0xA01A: signal w0 once the animation ran out and counted w1
TAVUN_DECLARE(fn_8c098a54);  // 0xA01B: signal w0 when the animation flag byte meets mask w1

}  // namespace orvex::gen
