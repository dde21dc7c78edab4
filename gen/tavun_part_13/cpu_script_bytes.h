#pragma once

// Helpers over the computer opponent's script bytes: the class test, the three-way answer for
// class-2 bytes and the wait lengths of wait operands.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e5a74);  // r4 byte: 2 outside class 2, else 1 for offsets 5-9 and 15-19
TAVUN_DECLARE(fn_8c0e5d70);  // r4 wait operand: r0 = wait length in frames (some drawn)
TAVUN_DECLARE(fn_8c0e604c);  // r4 byte, r5 class: r0 = 1 when the byte is in the class

}  // namespace orvex::gen
