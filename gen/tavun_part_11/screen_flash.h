#pragma once

// The full-screen flash: one frame of it, the program operations that open and close a side's
// flash and wait for it, and the freeze of the fighters while a flash is open.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bf808);  // r4 mode (2 red, 1 white, else black): one frame; r0 = stage flags
TAVUN_DECLARE(fn_8c0bf336);  // r4 mode: 1 releases the fighters of sides 0 and 1, else freezes
TAVUN_DECLARE(fn_8c0bf874);  // op: open a flash of the effect's side
TAVUN_DECLARE(fn_8c0bf650);  // op: close one (mode 1) or all flashes of the side
TAVUN_DECLARE(fn_8c0bfd52);  // op: wait for the side's flashes, bounded by countdown_266

}  // namespace orvex::gen
