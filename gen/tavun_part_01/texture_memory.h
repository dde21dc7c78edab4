#pragma once

// Texture-memory services of the graphics library passed through with their answers
// translated: 1 for success, -1 for failure.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c024b2c);  // release the texture memory of header r4
TAVUN_DECLARE(fn_8c024b50);  // 1 when no transfer is outstanding
TAVUN_DECLARE(fn_8c024b6a);  // set the texture-area words (r4, r5)
TAVUN_DECLARE(fn_8c024b84);  // clear the texture-area words
TAVUN_DECLARE(fn_8c024b9e);  // allocate r4 bytes; r0 = offset, 0 for no room
TAVUN_DECLARE(fn_8c024c04);  // free the block at offset r4
TAVUN_DECLARE(fn_8c024c1e);  // raw transfer (r4 = offset, r5 = source, r6 = bytes); r0 = 1

}  // namespace orvex::gen
