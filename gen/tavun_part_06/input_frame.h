#pragma once

// The per-frame input step at the start of the game frame, the hold-counter pass at its end,
// and the record update entry of a computer-controlled fighter's channel.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07ab78);  // per-frame input step
TAVUN_DECLARE(fn_8c07aefa);  // hold-counter step over channels 0-7
TAVUN_DECLARE(fn_8c07af22);  // record update of channel r4 unless the feed wrote it

}  // namespace orvex::gen
