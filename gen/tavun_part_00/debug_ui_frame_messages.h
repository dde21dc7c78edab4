#pragma once

// DebugUiFrameWindow's behaviour: its message handler (the minimized window draws only its
// title bar and popups), notifications fanned out to the class's slots, the window commands
// 256 to 260, its drawing and the press that starts a resize.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01a284);  // on_message (window, message)
TAVUN_DECLARE(fn_8c01a3c8);  // on_notify (window, code, record); r0 = 0
TAVUN_DECLARE(fn_8c01a596);  // on_command (window, command, argument record); r0 = 0
TAVUN_DECLARE(fn_8c01a700);  // on_draw (window, message); r0 = 0
TAVUN_DECLARE(fn_8c01a770);  // button press (window, message): resizing on a border; r0 = 0

}  // namespace orvex::gen
