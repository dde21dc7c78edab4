#pragma once

// The debug UI window title bar: the window's move handle, showing its caption.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02d484);  // init (object, window); r0 = object
TAVUN_DECLARE(fn_8c02d504);  // destructor body
TAVUN_DECLARE(fn_8c02d53e);  // caption := text r5
TAVUN_DECLARE(fn_8c02d588);  // draw; r0 = 0
TAVUN_DECLARE(fn_8c02d6a8);  // button pressed: on to the window
TAVUN_DECLARE(fn_8c02d6c8);  // button released: on to the window
TAVUN_DECLARE(fn_8c02d728);  // pointer step: on to the window

}  // namespace orvex::gen
