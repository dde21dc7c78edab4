#pragma once

// System-task routines of the scenes 0x304, 0x305, 0x306 and 0x308: start, step and close
// handlers (argument: the running task record) and the scenes' clean-ups.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d1bf8);  // start 0x308, variant 0, back to the debug set-up
TAVUN_DECLARE(fn_8c0d1cac);  // start 0x308, variant 1, back to the debug set-up
TAVUN_DECLARE(fn_8c0d1d60);  // start 0x308, variant 0, back to the scene flow
TAVUN_DECLARE(fn_8c0d1e14);  // start 0x308, variant 1, back to the scene flow
TAVUN_DECLARE(fn_8c0d3754);  // start 0x304, back to the scene flow
TAVUN_DECLARE(fn_8c0d36b0);  // start 0x304, saved routine kept
TAVUN_DECLARE(fn_8c0d3930);  // start 0x305, back to the scene flow, may skip the scene
TAVUN_DECLARE(fn_8c0d3880);  // start 0x305, saved routine kept
TAVUN_DECLARE(fn_8c0d73f8);  // start 0x306, back to the scene flow
TAVUN_DECLARE(fn_8c0d7374);  // scene 0x306's worker, scene and saved routine kept
TAVUN_DECLARE(fn_8c0d1eb4);  // step 0x308
TAVUN_DECLARE(fn_8c0d3814);  // step 0x304
TAVUN_DECLARE(fn_8c0d3a32);  // step 0x305
TAVUN_DECLARE(fn_8c0d7498);  // step 0x306
TAVUN_DECLARE(fn_8c0d1eec);  // close 0x308
TAVUN_DECLARE(fn_8c0d384c);  // close 0x304
TAVUN_DECLARE(fn_8c0d3a74);  // close 0x305
TAVUN_DECLARE(fn_8c0d74dc);  // close 0x306
TAVUN_DECLARE(fn_8c0d2adc);  // clean-up 0x308
TAVUN_DECLARE(fn_8c0d3ee6);  // clean-up 0x304
TAVUN_DECLARE(fn_8c0d44e4);  // clean-up 0x305
TAVUN_DECLARE(fn_8c0d7780);  // clean-up 0x306

}  // namespace orvex::gen
