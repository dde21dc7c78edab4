#pragma once

// The confirmation menu with its no/yes screen, and the clear and erase handlers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fb804);  // confirmation menu: r0 = 1 stay, 0 left
TAVUN_DECLARE(fn_8c0fb978);  // confirmation screen of entry r4: r0 = 1 stay, 0 left
TAVUN_DECLARE(fn_8c0fbb74);  // clear handler: game settings, coins and credits, counters
TAVUN_DECLARE(fn_8c0fbba4);  // erase handler: the whole backup area, then the reset

}  // namespace orvex::gen
