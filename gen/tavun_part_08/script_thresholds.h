#pragma once

// Action-script opcodes 0xA02A to 0xA02E: signals on a velocity threshold, and a signal picked
// at random by byte weights.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0993b6);  // 0xA02A: signal w0 when velocity_x <= w1 << 16
TAVUN_DECLARE(fn_8c099404);  // 0xA02B: signal w0 when velocity_x >= w1 << 16
TAVUN_DECLARE(fn_8c099450);  // 0xA02C: signal w0 when velocity_y <= w1 << 16
TAVUN_DECLARE(fn_8c09949c);  // 0xA02D: signal w0 when velocity_y >= w1 << 16
TAVUN_DECLARE(fn_8c0994e8);  // 0xA02E: signal_f2 = one of w0-w3, weights in w4, w5

}  // namespace orvex::gen
