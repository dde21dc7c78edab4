#pragma once

// The bank loader: a sound data block handed piece by piece, checksummed on the way.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01c110);  // load a piece: r4 block describing it, r5 kind, r6 area index
TAVUN_DECLARE(fn_8c01c344);  // chunk completion: r4 = the load record

}  // namespace orvex::gen
