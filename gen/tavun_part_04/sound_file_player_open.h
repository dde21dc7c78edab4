#pragma once

// Sound-file player allocation, release, the plan callback setter, the open dispatcher with the
// kind-0 open, and the default plan and report callbacks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04dee0);  // default plan callback: r0 = buffer
TAVUN_DECLARE(fn_8c04defe);  // default report callback: r6 samples produced
TAVUN_DECLARE(fn_8c04df10);  // allocate: r4 owner, r5 buffer, r6 ring, r7 stride; r0 = player or 0
TAVUN_DECLARE(fn_8c04df9c);  // release player r4 (0: nothing)
TAVUN_DECLARE(fn_8c04dfe4);  // kind-0 open: r0 = header length, or 0
TAVUN_DECLARE(fn_8c04e0f2);  // open by kind: r4 player, r5 data, r6 bytes; r0 = header length or 0
TAVUN_DECLARE(fn_8c04e1e8);  // plan callback r5 with context r6

}  // namespace orvex::gen
