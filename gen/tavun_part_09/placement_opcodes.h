#pragma once

// Action-script opcodes that place the actor or its reference point against the view or stage
// bounds or its own position, and the parameter-block clear.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09d298);  // 0xA08A: fresh position: clear the motion parameter block
TAVUN_DECLARE(fn_8c09d528);  // 0xA08F: reference point by mode
TAVUN_DECLARE(fn_8c09d994);  // 0xA095: x at d from the edge the actor faces
TAVUN_DECLARE(fn_8c09da30);  // 0xA096: x at d from the edge behind the actor
TAVUN_DECLARE(fn_8c09dacc);  // 0xA097: y at d below y_min while moving down
TAVUN_DECLARE(fn_8c09dc38);  // 0xA09A: the actor's position by mode

}  // namespace orvex::gen
