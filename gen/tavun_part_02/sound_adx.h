#pragma once

// ADX header parsing (big-endian fields) and the decoder's prediction coefficients. Results:
// 0 success, -1 buffer too short or header length too small, -2 wrong magic or loop flag.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c033cc0);  // prediction coefficients (r4 = cutoff Hz, r5 = rate Hz)
TAVUN_DECLARE(fn_8c033d44);  // header search
TAVUN_DECLARE(fn_8c033d82);  // header parser
TAVUN_DECLARE(fn_8c033e7c);  // cutoff reader
TAVUN_DECLARE(fn_8c033ee2);  // loop reader
TAVUN_DECLARE(fn_8c034038);  // end marker size

}  // namespace orvex::gen
