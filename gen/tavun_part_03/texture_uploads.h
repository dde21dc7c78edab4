#pragma once

// Texel data into a placed texture: a sub-rectangle of a non-twiddled 16-bit texture, a VQ
// codebook, and the update of one mipmap level (dispatched by the texture's layout).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c046920);  // r4 = texture, r5 = source, r6 = row texels, r7 = rows, 5 stack words; 0 or 4
TAVUN_DECLARE(fn_8c046a00);  // r4 = texture, r5 = codebook; 0 or 4
TAVUN_DECLARE(fn_8c046aa0);  // r4 = texture, r5 = level data, r6 = side; the level routine's r0, or 4
TAVUN_DECLARE(fn_8c046b10);  // 4-bit palettised level
TAVUN_DECLARE(fn_8c046cea);  // 8-bit palettised level
TAVUN_DECLARE(fn_8c046dc0);  // twiddled 16-bit level
TAVUN_DECLARE(fn_8c046ea0);  // VQ level (index data)

}  // namespace orvex::gen
