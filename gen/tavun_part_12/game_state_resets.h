#pragma once

// The game-state resets (start-up, new game from scene 5, rank display leave), the two rank-entry
// bytes and the copy of the game settings and the board record into the scene bytes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d9c38);  // rank entries: r4, then r5 (low bytes)
TAVUN_DECLARE(fn_8c0d9c58);  // start-up reset
TAVUN_DECLARE(fn_8c0d9d60);  // reset of a new game started from scene 5
TAVUN_DECLARE(fn_8c0d9e30);  // reset of the rank display's leave step
TAVUN_DECLARE(fn_8c0d9f10);  // settings copy into the scene bytes

}  // namespace orvex::gen
