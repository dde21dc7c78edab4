#pragma once

// The Maple keyboard report cache: start-up, the reply handler refreshing the listed ports,
// and the store, clear and query of a port's report.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c020be4);  // start-up: cache cleared, handler installed
TAVUN_DECLARE(fn_8c020c60);  // store: r4 = port, r5 = peripheral record, r7 = function word or 0
TAVUN_DECLARE(fn_8c020d0a);  // clear: r4 = port
TAVUN_DECLARE(fn_8c020d9a);  // query: r4 = port; its report, or 0 without the keyboard function
TAVUN_DECLARE(fn_8c020de4);  // reply handler

}  // namespace orvex::gen
