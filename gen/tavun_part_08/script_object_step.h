#pragma once

// Action-script opcode 0xA029: the per-object update step of a scripted actor (animation,
// motion, movement sums, screen test, drawing and contact registration). The runner also calls
// it directly on frames it does not interpret the script.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0991be);  // r0 = 0, or 0x20 when the actor left its area with no signal

}  // namespace orvex::gen
