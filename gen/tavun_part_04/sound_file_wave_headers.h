#pragma once

// Header parsers of the chunked wave and unit-header sound files. Both take the set-up call's
// arguments: r4 first bytes, r5 count, r6 the 16-bit data offset, r7 `format_code`, stacked the
// addresses of bits per sample, frame bytes, channels, rate, frame count, sample format and
// reader variant.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05756c);  // unit-header parser: always 0
TAVUN_DECLARE(fn_8c057834);  // chunked wave parser: 0, or -1 when the file cannot be played

}  // namespace orvex::gen
