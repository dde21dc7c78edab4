#pragma once

// Small helpers of the graphics library and the Maple driver: the TA pointer capture, a flagged
// call into the mode-list maintenance, the texture-memory offset conversion and the in-place
// byte reversal of 32-bit words.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058804);              // r4 first word, r5 count: bytes reversed in place; r0 = 0
TAVUN_DECLARE(gfx_ta_capture_pointers);  // 0x8c058a60: r4 +64 TA_ITP_CURRENT, +68 TA_NEXT_OPB
TAVUN_DECLARE(fn_8c058ac0);              // r7 = (*r6 >= bound), then the mode-list maintenance
TAVUN_DECLARE(fn_8c058b00);              // r0 = the linear offset of interleaved offset r4

}  // namespace orvex::gen
