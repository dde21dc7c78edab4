#pragma once

// The debug UI's text output: to the debug console's text widget, and to the serial console
// when the configuration asks for it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01b42e);  // output the text r4
TAVUN_DECLARE(fn_8c01b49c);  // output a formatted text: format and values on the stack

}  // namespace orvex::gen
