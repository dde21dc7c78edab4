#pragma once

// Texture format words: the texture object description (kind, format halfword, pixel-format
// bits, mode word with the U/V size codes, data size), the size index, the data size of a
// described object and the data sizes computed from a format word directly.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c011af0);  // describe object r4: width r5, height r6, format r7; r0 = 0 or 4
TAVUN_DECLARE(fn_8c012a1c);  // describe the object of header r4 from texture info r5; r0 = 1 or -1
TAVUN_DECLARE(fn_8c011dbe);  // size index of the smaller of r4, r5; -1 for other sides
TAVUN_DECLARE(fn_8c011e4c);  // data size of object r4
TAVUN_DECLARE(fn_8c01229c);  // plain
TAVUN_DECLARE(fn_8c0122ce);  // VQ
TAVUN_DECLARE(fn_8c01231c);  // paletted
TAVUN_DECLARE(fn_8c012366);  // small VQ (kind 3)
TAVUN_DECLARE(fn_8c0123c4);  // VQ and paletted
TAVUN_DECLARE(fn_8c011ea0);  // data size of width r4, height r5, format word r6; 0 if unknown
TAVUN_DECLARE(fn_8c012038);  // the same from a texture header body at r4
TAVUN_DECLARE(fn_8c0121b8);  // bytes of a four-bytes-per-texel buffer; 0 if unknown

}  // namespace orvex::gen
