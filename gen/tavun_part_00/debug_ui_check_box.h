#pragma once

// DebugUiCheckBox: a window with a check mark from the icon sheet. A click toggles it, or in a
// radio group marks it and clears the group's other boxes among its siblings, then notifies
// the frame with 0x1000.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c018d54);  // release entry (block)
TAVUN_DECLARE(fn_8c018d5a);  // default operations: r0 = 0
TAVUN_DECLARE(fn_8c018d5e);
TAVUN_DECLARE(fn_8c018d62);
TAVUN_DECLARE(fn_8c018d66);
TAVUN_DECLARE(fn_8c018d6a);
TAVUN_DECLARE(fn_8c018d6e);
TAVUN_DECLARE(fn_8c018d72);
TAVUN_DECLARE(fn_8c018d76);  // header-only initialisation; r0 = the object
TAVUN_DECLARE(fn_8c018d8a);  // plain constructor; r0 = the object
TAVUN_DECLARE(fn_8c018da0);  // initialisation (object, parent); r0 = the object
TAVUN_DECLARE(fn_8c018e08);  // constructor (object, parent); r0 = the object
TAVUN_DECLARE(fn_8c018e1e);  // destructor body (the window's, by a tail jump)
TAVUN_DECLARE(fn_8c018e24);  // deleting destructor (object, flags); r0 = the object
TAVUN_DECLARE(fn_8c018e46);  // destructor without freeing; r0 = the object
TAVUN_DECLARE(fn_8c018e58);  // set mark kind (object, kind)
TAVUN_DECLARE(fn_8c018ede);  // check_state := r5; nonzero runs the radio exclusion
TAVUN_DECLARE(fn_8c018ef0);  // r0 = check_state
TAVUN_DECLARE(fn_8c018ef6);  // radio_group := r5
TAVUN_DECLARE(fn_8c018efc);  // r0 = radio_group
TAVUN_DECLARE(fn_8c018f02);  // natural_size := r5
TAVUN_DECLARE(fn_8c018f0e);  // on_draw (object, message)
TAVUN_DECLARE(fn_8c018fd0);  // button press (object, message); r0 = 0
TAVUN_DECLARE(fn_8c019014);  // button release (object, message): the click; r0 = 0
TAVUN_DECLARE(fn_8c01906e);  // pointer report (object, message); r0 = 0
TAVUN_DECLARE(fn_8c0190a6);  // radio exclusion among the siblings

}  // namespace orvex::gen
