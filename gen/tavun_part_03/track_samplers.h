#pragma once

// Float routines of the graphics library: the 4x4 determinant and the keyframe track samplers
// that the library reaches through tables in guest data.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03fcbc);  // determinant: r4 = matrix, or 0 for the XF bank; fr0
TAVUN_DECLARE(fn_8c03fe18);  // quaternion track (32-bit keys)
TAVUN_DECLARE(fn_8c03fe52);  // 3 floats, linear (32-bit keys)
TAVUN_DECLARE(fn_8c03fec8);  // 2 floats, linear (32-bit keys)
TAVUN_DECLARE(fn_8c03ff26);  // 1 s32 angle (32-bit keys)
TAVUN_DECLARE(fn_8c03ff70);  // 3 s32 angles (32-bit keys)
TAVUN_DECLARE(fn_8c03fffa);  // 3 s16 angles (16-bit keys)
TAVUN_DECLARE(fn_8c040090);  // 1 s16 angle (16-bit keys)
TAVUN_DECLARE(fn_8c0400de);  // 1 u16 step (16-bit keys)
TAVUN_DECLARE(fn_8c040130);  // cyclic cubic track of 3 floats

}  // namespace orvex::gen
