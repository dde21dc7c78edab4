#pragma once

// Sprite-script operations that choose a sprite's draw kind and load what the kind draws, the
// frame-entry operation, and the release of an element a kind-0x400 sprite placed.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0654b6);  // placement release: r4 = sprite; r0 = 1 if one was active
TAVUN_DECLARE(fn_8c065728);  // frame-entry operation
TAVUN_DECLARE(fn_8c065828);  // kind 0x80: frame, mode
TAVUN_DECLARE(fn_8c065880);  // kind 0x400: element number
TAVUN_DECLARE(fn_8c0659a8);  // no kind
TAVUN_DECLARE(fn_8c065b6c);  // kind 0x100: draw select, colour high, colour low, mode
TAVUN_DECLARE(fn_8c065bf4);  // kind 0x200: anchor base, two colours, four corners

}  // namespace orvex::gen
