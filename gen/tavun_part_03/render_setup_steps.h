#pragma once

// Frame-buffer steps of the render-pass set-up: the configuration check, the frame-buffer
// area in texture memory, the frame buffers' reservation and description, the caller's
// bookkeeping addresses and the pass window reset. r4 = the render set-up record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c046570);  // pass window: 0, 0, screen width, rendered height; r0 = 0
TAVUN_DECLARE(fn_8c0465e0);  // frame-buffer area start and size, the space above; r0 = 0
TAVUN_DECLARE(fn_8c0466a0);  // frame buffers reserved in pairs with their display slots; r0 = 0
TAVUN_DECLARE(fn_8c0467a0);  // the TA-list bookkeeping addresses to the caller's record; r0 = 0
TAVUN_DECLARE(fn_8c0467ec);  // each frame buffer's record described; r0 = 0
TAVUN_DECLARE(fn_8c0468cc);  // configuration check: 0, or 0xeeee

}  // namespace orvex::gen
