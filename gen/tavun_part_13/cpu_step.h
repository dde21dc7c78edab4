#pragma once

// The per-frame step of a computer-controlled fighter and the debug program load.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e24e4);  // r4 fighter or 0: one frame of the computer opponent; r0 = 0
TAVUN_DECLARE(fn_8c0e2890);  // r4 mode, r5 fighter: load a debug program; r0 = 1 busy

}  // namespace orvex::gen
