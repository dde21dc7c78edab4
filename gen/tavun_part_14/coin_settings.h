#pragma once

// Credit query, price kind and coin event poll; the coin settings setters.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f7c2c);  // r0 = 1 when player r4 may start
TAVUN_DECLARE(fn_8c0f7da8);  // price kind r4 for player r5 (4 = all slots)
TAVUN_DECLARE(fn_8c0f80e4);  // r0 = coin event seen; clears it
TAVUN_DECLARE(fn_8c0f8114);  // coin_event = 0

TAVUN_DECLARE(fn_8c0f7d5e);  // free play = r4
TAVUN_DECLARE(fn_8c0f7d84);  // shared_slots = r4
TAVUN_DECLARE(fn_8c0f7e94);  // value set = r4, slot settings back to 0
TAVUN_DECLARE(fn_8c0f7ee4);  // setting r5 on slot r4; r0 = 1 applied

}  // namespace orvex::gen
