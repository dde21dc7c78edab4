#pragma once

// Each side's two gauges and the players' score accumulators.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a5bf0);  // r4 actor: moves its pending gauge deltas into its side's gauges
TAVUN_DECLARE(fn_8c0a5d6c);  // r4 gauge 0 or 1, r5 unused, r6 side: clamps that gauge
TAVUN_DECLARE(fn_8c0a5e94);  // r4 player, r5 amount: adds to the score accumulator

}  // namespace orvex::gen
