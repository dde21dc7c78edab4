#pragma once

// Script bytes of the computer opponent: their class and offset, and the two dispatchers that
// call a class's action routine and step routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e4df4);  // r4 byte: r0 = class 0-19
TAVUN_DECLARE(fn_8c0e4e4a);  // r4 byte, r5 class: r0 = offset within the class
TAVUN_DECLARE(fn_8c0e4660);  // r4 byte, r5 actor: countdown step, then the class's action routine
TAVUN_DECLARE(fn_8c0e46c4);  // r4 byte, r5 actor: r0 = the class's step routine's result

}  // namespace orvex::gen
