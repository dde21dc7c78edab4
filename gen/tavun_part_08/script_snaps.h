#pragma once

// Action-script opcodes that snap the actor's position once per segment (0xA041) and request
// the finish of the segment (0xA042).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c099ed0);  // 0xA041: set x and y by two mode words
TAVUN_DECLARE(fn_8c09a126);  // 0xA042: finish request

}  // namespace orvex::gen
