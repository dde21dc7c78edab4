#pragma once

// The fight scene's entry and its loading handler.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ca038);  // task handler: enters the fight scene
TAVUN_DECLARE(fn_8c0ca0c8);  // task handler: loads the fight one step per frame

}  // namespace orvex::gen
