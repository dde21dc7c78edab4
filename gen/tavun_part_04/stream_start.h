#pragma once

// Stream start: the format and rate recorded and request 33 sent for every part in use, with
// two pitch bytes worked out from the rate.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058e98);  // start: r4 slot, r5 data format, r6 rate (low 16 bits)
TAVUN_DECLARE(fn_8c059094);  // pitch bytes: r4 byte A, r5 byte B, fr4 the rate

}  // namespace orvex::gen
