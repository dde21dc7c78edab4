#pragma once

// The polling debug serial port (SCIF or SCI, chosen at start-up) and the exception register
// report that writes over it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058090);  // report: r4 event code, r5 saved register frame
TAVUN_DECLARE(fn_8c0582c8);  // report row: r4 label, r5 first frame word, r6 count
TAVUN_DECLARE(fn_8c059eec);  // start-up: r0 = the port kind
TAVUN_DECLARE(fn_8c059fb4);  // character output: r4 character
TAVUN_DECLARE(fn_8c05a056);  // character input: r0 = the character (the SCI: 13 or r5)
TAVUN_DECLARE(fn_8c05a090);  // shut-down
TAVUN_DECLARE(fn_8c05a0e6);  // string output: r4 string
TAVUN_DECLARE(fn_8c05a11c);  // 8 hexadecimal digits of r4

}  // namespace orvex::gen
