#pragma once

// The stream output's ring rotation: reclaim and skip rotate every channel's ring in sound RAM by
// whole 256-byte chunks through the shared scratch area; a partial rotation moves it by less than
// one chunk.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04db68);  // rotate channel r5's ring by (r6 mod chunk) samples
TAVUN_DECLARE(fn_8c04dc2e);  // word at r6 = largest power of two <= 128 dividing r5 (0 for 0)
TAVUN_DECLARE(fn_8c04dc74);  // rotate channel r5's ring by r6 chunks in r7 cycles
TAVUN_DECLARE(fn_8c04dd88);  // reclaim at r5: r0 = pad, word at r6 = r5 + pad
TAVUN_DECLARE(fn_8c04de28);  // skip to r5: r0 = samples skipped

}  // namespace orvex::gen
