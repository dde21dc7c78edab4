#pragma once

// Whole-file loads into guest heap buffers: at once, followed by the LZ unpack, or in the
// background with a task that finishes the read.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ddffc);  // r4 = file name: r0 = a buffer holding the whole file, or 0
TAVUN_DECLARE(fn_8c0de090);  // r4 = file name: r0 = the file LZ-unpacked, or 0
TAVUN_DECLARE(fn_8c0de0cc);  // r4 = file name: r0 = the buffer a background read fills, or 0
TAVUN_DECLARE(fn_8c0de220);  // task handler finishing the background read

}  // namespace orvex::gen
