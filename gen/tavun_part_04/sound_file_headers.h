#pragma once

// Header parsers of the AIFF and Sun audio sound files.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05671c);  // AIFF header parser: r0 = first sample byte or 0
TAVUN_DECLARE(fn_8c056e08);  // Sun audio header parser: r0 = first sample byte or 0

}  // namespace orvex::gen
