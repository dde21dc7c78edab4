#pragma once

// Render-context list layout, the region array builder and the TA list continuation.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c041460);            // list layout of a render context: 0 or 0xeeee
TAVUN_DECLARE(gfx_ta_ctx_list_cont);   // continue the TA on the context's next list set
TAVUN_DECLARE(fn_8c041680);            // SCALER_CTL bit 16 of the context's registers: r5
TAVUN_DECLARE(fn_8c041060);            // empty region entry at video offset r4; 24
TAVUN_DECLARE(fn_8c04108a);            // region array builder

}  // namespace orvex::gen
