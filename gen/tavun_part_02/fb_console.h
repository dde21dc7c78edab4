#pragma once

// The framebuffer text console: set-up from the display registers, font set-up, cursor,
// colour conversion, frame clear, print, formatted print and the fatal message.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c031130);  // font set-up: r4 font kind; resets cursor and colours
TAVUN_DECLARE(fn_8c03120c);  // cursor placement: r4 x, r5 y
TAVUN_DECLARE(fn_8c031298);  // colour conversion: r4 pixel mode, r5 colour; r0 pixel value
TAVUN_DECLARE(fn_8c031a24);  // print the text r4 at the cursor
TAVUN_DECLARE(fn_8c031af0);  // formatted print: format and operands stacked
TAVUN_DECLARE(fn_8c031b44);  // clear the frame to the colour r4
TAVUN_DECLARE(fn_8c031bf0);  // set-up from the display registers
TAVUN_DECLARE(fn_8c031d00);  // fatal message: r4 text

}  // namespace orvex::gen
