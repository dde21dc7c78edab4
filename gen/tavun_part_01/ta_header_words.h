#pragma once

// Polygon header words of the current render context (vertex type folding, texture binding)
// and the commit of a list's write position.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c023f3e);  // commit: *ta_list_word = r4
TAVUN_DECLARE(fn_8c023f88);  // fold the vertex type r4 into pcw and tsp
TAVUN_DECLARE(fn_8c023fd8);  // bind texture-set entry r4; r0 = 1
TAVUN_DECLARE(fn_8c024008);  // bind header pool index r4; r0 = format codes
TAVUN_DECLARE(fn_8c02403c);  // bind the header of key r4; r0 = format codes or -1
TAVUN_DECLARE(fn_8c0240a8);  // bind an entry and set the sampling bits (r4 = mode, r5 = entry)

}  // namespace orvex::gen
