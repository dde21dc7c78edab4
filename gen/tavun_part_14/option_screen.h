#pragma once

// The board option screen, its editor step, and the board information screen.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f8d04);  // option screen, a menu handler: r0 = 1 stay, 0 leave
TAVUN_DECLARE(fn_8c0f8f08);  // editor step: r0 = 1, 0 in the frame that leaves
TAVUN_DECLARE(fn_8c0f920c);  // information screen: r0 = 0 on a lone service press, else 1

}  // namespace orvex::gen
