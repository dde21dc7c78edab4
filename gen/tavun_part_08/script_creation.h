#pragma once

// Action-script opcodes that create an object owned by the acting actor, on the first pass of
// a segment: 0xA002 (effect, 5 operand words) and 0xA003 (projectile, 6).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c097ea0);  // 0xA002: fn_8c0967f0(w0, w1, w2, scaled w3; scaled w4, actor)
TAVUN_DECLARE(fn_8c097f58);  // 0xA003: fn_8c096ab0(w0, w1, w2, scaled w3; scaled w4, w5, actor)

}  // namespace orvex::gen
