#pragma once

// The stage object registry: registration, the per-frame pass that draws every registered
// object part by part, and a stage object's quad settings.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c086a8a);  // registers the StageObjectRecord r4; a 65th stops the game
TAVUN_DECLARE(fn_8c086ae8);  // clears the registry
TAVUN_DECLARE(fn_8c086b16);  // draws every registered object, then empties the registry
TAVUN_DECLARE(fn_8c086b6c);  // draws object r4: debug marker and its active parts
TAVUN_DECLARE(fn_8c086efc);  // draws object r4's quad at once at its position
TAVUN_DECLARE(fn_8c086f9c);  // standard settings of a stage object's quad r4

}  // namespace orvex::gen
