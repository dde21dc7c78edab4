#pragma once

// Layer-effect handlers (the table at 0x8c12a850), their dispatch and the initialiser.

#include "gen/guest.h"

namespace orvex::gen {

// Handlers: r4 = operand cursor, r5 = LayerEffect, r6 = mode (1 stores); r0 = operand bytes.
TAVUN_DECLARE(fn_8c084e7c);  // no-op
TAVUN_DECLARE(fn_8c084e96);  // type 0
TAVUN_DECLARE(fn_8c084ef0);  // type 1
TAVUN_DECLARE(fn_8c084f4a);  // type 2
TAVUN_DECLARE(fn_8c084fa4);  // type 3
TAVUN_DECLARE(fn_8c085000);  // type 1, operand a
TAVUN_DECLARE(fn_8c08506c);  // type 2, operand a
TAVUN_DECLARE(fn_8c0850d0);  // type 3, operands a, b
TAVUN_DECLARE(fn_8c085160);  // type 1, operands a, b
TAVUN_DECLARE(fn_8c085234);  // type 2, operands a, b
TAVUN_DECLARE(fn_8c0852a2);  // type 1, operands a, b, c
TAVUN_DECLARE(fn_8c0853d6);  // type 2, operands a, b, c
TAVUN_DECLARE(fn_8c08544c);  // type 3, operands a, b, c
TAVUN_DECLARE(fn_8c084e28);  // dispatch: handler r4 & 15 on the effect at the first stack word
TAVUN_DECLARE(fn_8c0854e0);  // initialise the LayerEffect r4

}  // namespace orvex::gen
