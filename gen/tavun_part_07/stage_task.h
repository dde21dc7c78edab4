#pragma once

// The stage task's per-frame work: background fill on request, the colour overlay and the shake
// step; and the overlay itself.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0864ca);  // stage task handler
TAVUN_DECLARE(fn_8c087be8);  // flat-coloured rectangle over the screen with its blend factors

}  // namespace orvex::gen
