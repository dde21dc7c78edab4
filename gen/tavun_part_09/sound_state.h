#pragma once

// Game-sound state: start-up, shutdown and the refresh of the music and effect levels.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a007c);  // level refresh from the board's master volume and the level settings
TAVUN_DECLARE(fn_8c0a0118);  // start-up; r0 = 1 when all six stream objects were made
TAVUN_DECLARE(fn_8c0a03f8);  // shutdown

}  // namespace orvex::gen
