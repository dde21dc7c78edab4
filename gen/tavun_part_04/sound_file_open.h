#pragma once

// Opens of the sound-file formats (r4 record, r5 first bytes, r6 count) and the set-up steps
// of the AIFF and Sun audio files: the header parsed into the player record's format fields,
// r0 = the data offset (0 when the file cannot be played).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c056a32);  // AIFF set-up step (at least 4096 bytes)
TAVUN_DECLARE(fn_8c056aca);  // AIFF open (format kind 3)
TAVUN_DECLARE(fn_8c05705e);  // Sun audio set-up step (at least 8 bytes)
TAVUN_DECLARE(fn_8c057122);  // Sun audio open (format kind 4)
TAVUN_DECLARE(fn_8c057638);  // unit-header open (format kind 2)
TAVUN_DECLARE(fn_8c0579ec);  // chunked wave open (format kind 1)

}  // namespace orvex::gen
