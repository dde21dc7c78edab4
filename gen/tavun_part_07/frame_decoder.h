#pragma once

// The frame decoder: one FrameRecord spread over the actor.

#include "gen/guest.h"

namespace orvex::gen {

// r4 = AnimationState, r5 = the animation section, r6 = layer 0, r7 = the actor; stack words:
// collision box 0, the task, the actor. r0 = 0.
TAVUN_DECLARE(fn_8c082d78);

}  // namespace orvex::gen
