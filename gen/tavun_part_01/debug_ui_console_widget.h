#pragma once

// The debug UI text console widget: set-up, clean-up and drawing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02da6c);  // init: an empty 80 x 100 grid following the cursor; r0 = console
TAVUN_DECLARE(fn_8c02dafe);  // destructor body: the grid freed
TAVUN_DECLARE(fn_8c02db74);  // draw the visible part of the grid; r0 = 0

}  // namespace orvex::gen
