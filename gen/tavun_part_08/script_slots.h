#pragma once

// Action-script opcodes 0xA01C to 0xA023: each fills one value slot (bound branch) of the actor
// from its three operands, the third scaled by scale_y, and marks it in bound_bits_46c.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c098aae);  // 0xA01C: slot 1
TAVUN_DECLARE(fn_8c098b1c);  // 0xA01D: slot 5
TAVUN_DECLARE(fn_8c098b8a);  // 0xA01E: slot 3
TAVUN_DECLARE(fn_8c098bf8);  // 0xA01F: slot 7
TAVUN_DECLARE(fn_8c098c68);  // 0xA020: slot 2
TAVUN_DECLARE(fn_8c098cd6);  // 0xA021: slot 6
TAVUN_DECLARE(fn_8c098d44);  // 0xA022: slot 0
TAVUN_DECLARE(fn_8c098db2);  // 0xA023: slot 4

}  // namespace orvex::gen
