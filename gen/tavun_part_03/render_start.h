#pragma once

// Opening a render context's TA lists, starting a render into a frame buffer or an address,
// the PVR reset pulses, the strip-buffer mode and the split of a TA_ALLOC_CTRL value.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c043d00);           // SOFTRESET 1 then 0 (TA)
TAVUN_DECLARE(gfx_pvr_reset_core);    // SOFTRESET 2 then 0 (rendering core)
TAVUN_DECLARE(fn_8c043d28);           // SOFTRESET 7 then 0 (TA, core and memory interface)
TAVUN_DECLARE(fn_8c043d60);           // r4 = TA_ALLOC_CTRL: its five size codes to r5-r7, two stack words
TAVUN_DECLARE(fn_8c0440a0);           // r4 = strip enable, r5 = strip lines; r0 = 0
TAVUN_DECLARE(gfx_ta_ctx_list_init);  // r4 = context: TA pointed at pass 0, list opened; 0 or 0xeeee
TAVUN_DECLARE(gfx_render_start_at);   // r4 = context, r5 = address, r6 = line width; 0 or 0xeeee
TAVUN_DECLARE(gfx_render_start);      // r4 = context, r5 = frame buffer; 0 or 0xeeee

}  // namespace orvex::gen
