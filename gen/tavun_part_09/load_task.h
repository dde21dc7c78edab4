#pragma once

// Asynchronous named loads: the starters, the load task's routines and the read advance.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a9f0e);  // r4 = LoadRecord: at most one read request; r0 = 1 when done
TAVUN_DECLARE(fn_8c0aa158);  // load step (task routine)
TAVUN_DECLARE(fn_8c0aa1f4);  // load task's first routine: waits, opens, first request
TAVUN_DECLARE(fn_8c0aa340);  // r4 name, r5 status or 0, r6 destination: start, mode 0
TAVUN_DECLARE(fn_8c0aa3fc);  // the same, mode 1 (the destination holds the buffer)

}  // namespace orvex::gen
