#pragma once

// The debug settings screen of the fight: twelve settings and a grid of 32 bytes, edited with
// one input word and applied to the game every frame the screen is on.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b9c2c);  // one frame of the settings screen

}  // namespace orvex::gen
