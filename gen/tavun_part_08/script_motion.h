#pragma once

// Action-script opcodes that set up the actor's motion block: motion starts of constant,
// growing or scaled speed (0xA043-0xA045), the heading and turning angles (0xA046) and the
// anchor offset (0xA047).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09a14a);  // 0xA043: start a motion of constant speed
TAVUN_DECLARE(fn_8c09a210);  // 0xA044: start a motion whose speed grows by a constant
TAVUN_DECLARE(fn_8c09a2e8);  // 0xA045: start a motion whose speed is scaled each step
TAVUN_DECLARE(fn_8c09a3c0);  // 0xA046: heading (mirrored by the facing) and turning angles
TAVUN_DECLARE(fn_8c09a48c);  // 0xA047: anchor offset

}  // namespace orvex::gen
