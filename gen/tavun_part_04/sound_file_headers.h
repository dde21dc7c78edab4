#pragma once

// Probes and header parsers of the AIFF and Sun audio sound files.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05671c);  // AIFF header parser: r0 = first sample byte or 0
TAVUN_DECLARE(fn_8c0569fe);  // AIFF probe: r0 = 1 on "FORM" ... "AIFF"
TAVUN_DECLARE(fn_8c056e08);  // Sun audio header parser: r0 = first sample byte or 0
TAVUN_DECLARE(fn_8c05702c);  // Sun audio probe: r0 = 1 on either magic

}  // namespace orvex::gen
