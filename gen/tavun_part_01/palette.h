#pragma once

// The palette image's flush at render start and the direct palette entry writer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_palette_flush);  // writes what the image marks pending; r0 = 0
TAVUN_DECLARE(fn_8c026ca0);        // r6 entries from r5 into palette RAM from entry r4; 0 or 18

}  // namespace orvex::gen
