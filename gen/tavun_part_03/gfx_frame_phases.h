#pragma once

// The frame-phase handler table: its driver-node install, attach and detach, the default
// handler, and the install, reset and dispatch of one phase's (handler, argument) pair.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0429e0);               // the default handler: returns at once
TAVUN_DECLARE(fn_8c0429e4);               // node detach: every entry back to the default
TAVUN_DECLARE(fn_8c042a08);               // node attach: count, default, every entry reset
TAVUN_DECLARE(fn_8c042a38);               // install: attaches the node to the driver block
TAVUN_DECLARE(fn_8c043c60);               // phase r4 := (r5, r6); r5 = 0 resets the phase
TAVUN_DECLARE(gfx_frame_phase_dispatch);  // runs phase r4's handler; r0 = 0
TAVUN_DECLARE(fn_8c053aa0);               // phase r4 := (default handler, 0)

}  // namespace orvex::gen
