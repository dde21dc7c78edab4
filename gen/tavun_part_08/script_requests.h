#pragma once

// Action-script opcodes that post requests 5 to 7 of the frame with their parameter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09b1ac);  // 0xA052: request 5
TAVUN_DECLARE(fn_8c09b1e2);  // 0xA053: request 6
TAVUN_DECLARE(fn_8c09b218);  // 0xA054: request 7

}  // namespace orvex::gen
