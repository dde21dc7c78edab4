#pragma once

// Texture updates (byte ranges, sub-rectangles, codebooks) and the read-back of texture memory
// with its aligned block copy.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c024728);  // kind-3 range update (codebook, then index data)
TAVUN_DECLARE(fn_8c02486e);  // range update of descriptor r4; r0 = 0 or 7
TAVUN_DECLARE(fn_8c024a1e);  // range update of header r4; r0 = 1 or -1
TAVUN_DECLARE(fn_8c024a48);  // sub-rectangle update (r6 = parameter record)
TAVUN_DECLARE(fn_8c024ad2);  // codebook replacement
TAVUN_DECLARE(fn_8c024afc);  // read-back (r5 = buffer, r6 = offset, r7 = bytes)
TAVUN_DECLARE(fn_8c024c38);  // aligned block copy (r4 = destination, r5 = source, r6 = bytes)

}  // namespace orvex::gen
