#pragma once

// The debug stage exit of the member pick and order scenes: the debug stage selector screen
// every frame until button 0x100 of InputRecord 0 starts the fight scene.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06e0f2);  // r4 = the scene task

}  // namespace orvex::gen
