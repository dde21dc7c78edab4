#pragma once

// Texture set-up from a PVRT header and the upload of texel data into texture memory.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c024198);  // upload by key (r4 = key, r5 = texels, r6 = mipmap argument)
TAVUN_DECLARE(fn_8c024208);  // upload into header r4, then wait for the transfer
TAVUN_DECLARE(fn_8c024264);  // upload by texture-set entry r4
TAVUN_DECLARE(fn_8c0247e2);  // kind-3 upload: codebook, then index data at +2048
TAVUN_DECLARE(fn_8c0248e2);  // full upload of descriptor r4 from r5; r0 = 0
TAVUN_DECLARE(fn_8c0249e0);  // set-up of header r4 from PVRT header r5

}  // namespace orvex::gen
