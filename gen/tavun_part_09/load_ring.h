#pragma once

// The data loader's ring of 16 load requests, each file read with one stream request.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a9a64);  // serves the ring once, then waits for a vertical blank
TAVUN_DECLARE(fn_8c0a9a7c);  // serves the ring once
TAVUN_DECLARE(fn_8c0a9ba4);  // r4 name, r5 status pointer or 0, r6 destination: queues

}  // namespace orvex::gen
