#pragma once

// Action-script opcodes on the box refresh byte (0xA04C sets bits, 0xA04D clears them) and a
// signal on the creation byte not exceeding a threshold (0xA04E).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09a8f8);  // 0xA04C: box_refresh_39f |= low byte of w0
TAVUN_DECLARE(fn_8c09a92c);  // 0xA04D: box_refresh_39f &= ~low byte of w0
TAVUN_DECLARE(fn_8c09a962);  // 0xA04E: signal w0 when the creation byte <= w1

}  // namespace orvex::gen
