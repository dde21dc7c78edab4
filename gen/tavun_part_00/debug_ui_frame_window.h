#pragma once

// DebugUiFrameWindow (which the tool windows' code calls DebugUiWindow): the debug UI's
// top-level window of frame kind, on the root's update list for its whole life, with a title
// bar, a system menu and title-bar buttons built by its style.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c019db2);  // initialisation (window, parent); r0 = the window
TAVUN_DECLARE(fn_8c019e10);  // constructor (window, parent); r0 = the window
TAVUN_DECLARE(fn_8c019e26);  // destructor body: parts, update list, then the window's body
TAVUN_DECLARE(fn_8c019e42);  // deleting destructor (window, flags); r0 = the window
TAVUN_DECLARE(fn_8c019e64);  // destructor without freeing; r0 = the window
TAVUN_DECLARE(fn_8c019eb0);  // release the parts
TAVUN_DECLARE(fn_8c019f66);  // set the title (window, text): at most 255 characters
TAVUN_DECLARE(fn_8c019f94);  // r0 = show_state
TAVUN_DECLARE(fn_8c019fb0);  // configuration (window, style)
TAVUN_DECLARE(fn_8c01a272);  // key_target := r5
TAVUN_DECLARE(fn_8c01a278);  // r0 = key_target
TAVUN_DECLARE(fn_8c01a27e);  // r0 = active

}  // namespace orvex::gen
