#pragma once

// The scene choice after a fight: selector, dispatcher, joining player and the shared end piece.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cd84c);  // scene selector: r0 = 1, 2, 4, 6 or 7
TAVUN_DECLARE(fn_8c0cd9c4);  // scene dispatcher: r4 task
TAVUN_DECLARE(fn_8c0cebfa);  // end piece on the scene table routine's frame
TAVUN_DECLARE(fn_8c0cec3c);  // r4 byte; no effect
TAVUN_DECLARE(fn_8c0cec4a);  // player r4 joins for the next match

}  // namespace orvex::gen
