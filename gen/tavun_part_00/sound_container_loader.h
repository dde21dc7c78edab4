#pragma once

// The multi-block container ("SMLT") loader: areas registered, entries handed piece by piece
// to the bank loader through the library's container transfer block.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01c52c);  // load a container buffer, reporting again: r4 the caller's block
TAVUN_DECLARE(fn_8c01c558);  // load a container buffer: r4 the caller's block
TAVUN_DECLARE(fn_8c01c736);  // piece completion: r4 = the container load record
TAVUN_DECLARE(fn_8c01c882);  // finish the caller's buffer

}  // namespace orvex::gen
