#pragma once

// Sound peak meters: eight records reading 16-bit samples from source buffers and writing one
// 16-byte peak report per tick's worth into destination buffers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c033924);  // initialise (the table is cleared by the first user only)
TAVUN_DECLARE(fn_8c033962);  // allocate (r4 = pairs, r5 = sources, r6 = destinations)
TAVUN_DECLARE(fn_8c033a16);  // release
TAVUN_DECLARE(fn_8c033a8e);  // process one meter
TAVUN_DECLARE(fn_8c033bf8);  // process when running
TAVUN_DECLARE(fn_8c033c0c);  // tick every allocated meter
TAVUN_DECLARE(fn_8c033c38);  // set the sample rate

}  // namespace orvex::gen
