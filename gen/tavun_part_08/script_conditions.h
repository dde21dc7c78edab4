#pragma once

// Action-script opcodes 0xA024 to 0xA028: signals on the script frame count, the owner's
// action change, accumulated movement and leaving a box, and the segment checkpoint.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c098e20);  // 0xA024: signal w0 once script_frames_400 >= w1
TAVUN_DECLARE(fn_8c098e74);  // 0xA025: signal w0 while the owner's action-changed mark is set
TAVUN_DECLARE(fn_8c098ec4);  // 0xA026: signal w0 when the moved distances compare; outline
TAVUN_DECLARE(fn_8c0990e4);  // 0xA027: signal w0 when outside the stage box or the view
TAVUN_DECLARE(fn_8c099166);  // 0xA028: checkpoint; stop

}  // namespace orvex::gen
