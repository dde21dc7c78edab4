#pragma once

// Stream part requests: the part reset (request 46 and the part default reset), the stream stop
// (request 34 for every part, then the stop bookkeeping) and the record clear.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04c5f8);  // part reset: r4 "PSTM" slot, r5 part 0-3 or -1
TAVUN_DECLARE(fn_8c04ca04);  // stream stop: r4 "PSTM" slot
TAVUN_DECLARE(fn_8c04cab8);  // record clear: r4 "PSTM" slot

}  // namespace orvex::gen
