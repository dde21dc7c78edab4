#pragma once

// The start-request watcher, its two join steps and the deferred start request.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0da0dc);  // start-request watcher, once per frame
TAVUN_DECLARE(fn_8c0dabc8);  // join of player r4 with the board's start bookkeeping
TAVUN_DECLARE(fn_8c0dacf4);  // join of player r4 without it (a title join's partner)
TAVUN_DECLARE(fn_8c0dadfc);  // deferred start request, once per frame

}  // namespace orvex::gen
