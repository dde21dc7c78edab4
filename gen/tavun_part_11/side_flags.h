#pragma once

// Side flag bits that effects raise in the PlayerRecord flag words of their own and of the
// opposing side: by a mode, as a program operation, or for one frame through a pulse task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bfb58);  // r4 descriptor, r5 i8 mode 0-3: raise (or for 1 lower) the bits
TAVUN_DECLARE(fn_8c0bfca8);  // op: side flags of operand byte 1 for the effect's descriptor; 2
TAVUN_DECLARE(fn_8c0bfcec);  // op: the same
TAVUN_DECLARE(fn_8c0bf94e);  // r4 pulse task: raise the bits, next frame lower the opposing ones

}  // namespace orvex::gen
