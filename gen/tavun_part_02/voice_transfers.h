#pragma once

// Voice ring transfers and the play position: starting a data or silence transfer, one
// channel's copy request, completion polls and the bounded wait, the commits, and the play
// position update with underrun detection.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c036c64);  // copy request: r5 channel, r6 ring position, r7 source, @r15 count
TAVUN_DECLARE(fn_8c036cba);  // r0 = 1 when every channel's copy completed
TAVUN_DECLARE(fn_8c036d48);  // play position update
TAVUN_DECLARE(fn_8c036dd2);  // commit a data transfer
TAVUN_DECLARE(fn_8c036ecc);  // commit a silence transfer
TAVUN_DECLARE(fn_8c036f18);  // bounded wait: r0 = the last poll
TAVUN_DECLARE(fn_8c0370b0);  // start a data transfer: r0 = samples, or 0
TAVUN_DECLARE(fn_8c03725c);  // start a silence transfer: r0 = samples, or 0

}  // namespace orvex::gen
