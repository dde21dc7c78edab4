#pragma once

// Focus and window order on the debug UI root: set focus (command 260 to the old and new
// holder), raise among the desktop's windows, and show or hide with focus and raise, one form
// also marking the window's entry in the desktop's windows menu.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c018a56);  // set focus (root, object or 0)
TAVUN_DECLARE(fn_8c018b00);  // raise (root, object)
TAVUN_DECLARE(fn_8c018b50);  // show (1) or hide (other) with the windows menu mark (root, window, show)
TAVUN_DECLARE(fn_8c018bd8);  // show (1) with focus and raise, or hide (root, object, show)

}  // namespace orvex::gen
