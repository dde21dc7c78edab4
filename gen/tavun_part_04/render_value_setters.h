#pragma once

// One-register setters of the render values the frame scheduler applies at a render start.
// Each writes its register once and returns 0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c053840);  // FPU_SHAD_SCALE = r4 << 8 | (r5 & 0xff)
TAVUN_DECLARE(fn_8c053880);  // FPU_CULL_VAL = |fr4|
TAVUN_DECLARE(fn_8c0539a0);  // PT_ALPHA_REF = r4 & 0xff
TAVUN_DECLARE(fn_8c0539e0);  // TEXT_CONTROL = stride width r4 in 32-pixel units
TAVUN_DECLARE(fn_8c053bc0);  // FOG_CLAMP_MAX = r4
TAVUN_DECLARE(fn_8c053bd8);  // FOG_CLAMP_MIN = r4

}  // namespace orvex::gen
