#pragma once

// Immediate-mode strips: begin (vertex type and polygon header), copy of ready vertices into
// 32-byte vertex blocks, and end (commit of the write position).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c015560);  // end (the untextured strip)
TAVUN_DECLARE(fn_8c015570);  // begin, textured with offset colour (r4 = list)
TAVUN_DECLARE(fn_8c01559e);  // end
TAVUN_DECLARE(fn_8c0155c4);  // copy 7-word vertices (r4 = array, r5 = count >= 2)
TAVUN_DECLARE(fn_8c015630);  // begin, textured without offset colour
TAVUN_DECLARE(fn_8c01565e);  // end
TAVUN_DECLARE(fn_8c015684);  // copy 6-word vertices

}  // namespace orvex::gen
