#pragma once

// Moving and resizing a debug UI window with the on-screen pointer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01a7c0);  // button release (window r4, message r5): ends the drag; r0 = 0
TAVUN_DECLARE(fn_8c01a7d0);  // pointer step (window r4, message r5): hover or drag; r0 = 0

}  // namespace orvex::gen
