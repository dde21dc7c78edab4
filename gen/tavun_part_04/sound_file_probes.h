#pragma once

// Probes of the sound-file formats: r4 = the file's first bytes, r0 = 1 when they match.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0569fe);  // AIFF: "FORM" at +0 and "AIFF" at +8
TAVUN_DECLARE(fn_8c05702c);  // Sun audio: either magic at +0
TAVUN_DECLARE(fn_8c057812);  // unit-header files: the identifier at +0
TAVUN_DECLARE(fn_8c057e08);  // chunked wave: file identifier at +0 and form type at +8

}  // namespace orvex::gen
