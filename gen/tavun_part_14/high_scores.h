#pragma once

// The top-ten tables: place classifiers, the insertion of a player's new entries, and the name
// entry with its input step and reserved-name check.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0eb008);  // r4 score: r0 place 0-9, or 10
TAVUN_DECLARE(fn_8c0eb054);  // r4 wins (low 16 bits): r0 place 0-9, or 10
TAVUN_DECLARE(fn_8c0eb842);  // r4 player: inserts its pending entries
TAVUN_DECLARE(fn_8c0eae3e);  // name entry set-up
TAVUN_DECLARE(fn_8c0eafc4);  // name entry driver over the players
TAVUN_DECLARE(fn_8c0eb0ac);  // r4 player: name entry step
TAVUN_DECLARE(fn_8c0ebd0c);  // r4 name: r0 = 1 when it is reserved
TAVUN_DECLARE(fn_8c0ebd6c);  // name entry input step

}  // namespace orvex::gen
