#pragma once

// System-task handlers of the restart scene (5) and the message scene (6).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0951d8);  // restart: clear everything, scene 5
TAVUN_DECLARE(fn_8c09520e);  // restart, next frame: game-state reset, back to the dispatcher
TAVUN_DECLARE(fn_8c09525c);  // message: clear everything, scene 6
TAVUN_DECLARE(fn_8c0952b0);  // message, every frame: draw the text

}  // namespace orvex::gen
