#pragma once

// The release-watch effect: the handler marks the owner with a029 flag bits 3 and 4 and starts
// a watch task that clears them on the fighter once its state bit 4 comes up.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c1a60);  // a029 handler: r0 = the watch's task, or 0
TAVUN_DECLARE(fn_8c0c1a12);  // r4 the watch's task, each frame

}  // namespace orvex::gen
