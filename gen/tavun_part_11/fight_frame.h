#pragma once

// The fight frame handler: builds the fight display and starts the fight.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0caee0);  // task handler: waits for the fight's start, builds the display

}  // namespace orvex::gen
