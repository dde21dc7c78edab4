#pragma once

// The graphics library's leaf routines: PVR register access, memory copy and clear, and its
// empty per-line hook.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_pvr_write_reg);  // r4 = register offset, r5 = value; r0 = 1
TAVUN_DECLARE(gfx_pvr_read_reg);   // r4 = register offset; r0 = the value
TAVUN_DECLARE(gfx_mem_copy);       // r4 = destination, r5 = source, r6 = bytes (at least 1)
TAVUN_DECLARE(gfx_mem_zero);       // r4 = destination, r5 = bytes (at least 1)
TAVUN_DECLARE(fn_8c0406f8);        // the empty per-line hook

}  // namespace orvex::gen
