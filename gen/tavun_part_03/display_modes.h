#pragma once

// The display-mode set-ups: each records the mode flags and the screen size, fills a video
// timing record on its stack for one standard and hands it to the timing routine. r4 = the
// mode flags; r0 = 0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c042e00);  // board kind 0x10000: NTSC, with or without field output
TAVUN_DECLARE(fn_8c0430a0);  // board kind 0x10000: progressive
TAVUN_DECLARE(fn_8c0431e0);  // board kind 0: NTSC, with or without field output
TAVUN_DECLARE(fn_8c043420);  // board kind 0: PAL, tall frames from the image's tables
TAVUN_DECLARE(fn_8c043820);  // board kind 0: progressive

}  // namespace orvex::gen
