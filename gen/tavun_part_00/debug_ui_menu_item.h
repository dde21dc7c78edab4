#pragma once

// DebugUiMenuItem: one line of a popup menu with an optional icon and submenu, built from a
// 32-byte descriptor; a release over an enabled item without submenu reports its command id to
// its frame. Its draw highlights it under the pointer and opens its submenu there.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0196ac);  // header-only initialisation; r0 = the object
TAVUN_DECLARE(fn_8c0196c0);  // plain constructor; r0 = the object
TAVUN_DECLARE(fn_8c0196d6);  // initialisation (object, parent, descriptor); r0 = the object
TAVUN_DECLARE(fn_8c01978e);  // constructor (object, parent, descriptor); r0 = the object
TAVUN_DECLARE(fn_8c0197a4);  // destructor body: the submenu, then the window's body
TAVUN_DECLARE(fn_8c0197da);  // deleting destructor (object, flags); r0 = the object
TAVUN_DECLARE(fn_8c0197fc);  // destructor without freeing; r0 = the object
TAVUN_DECLARE(fn_8c01980e);  // item_text := text (at most 255 characters); r0 = item_text
TAVUN_DECLARE(fn_8c019820);  // r0 = the address of item_text
TAVUN_DECLARE(fn_8c019826);  // icon_index := r5
TAVUN_DECLARE(fn_8c019832);  // add a sub-item (item, descriptor); r0 = the sub-item or 0
TAVUN_DECLARE(fn_8c01988c);  // remove a sub-item (item, sub-item)
TAVUN_DECLARE(fn_8c0198de);  // on_draw (item, message); r0 = 0
TAVUN_DECLARE(fn_8c019b38);  // button press (item, message); r0 = 0
TAVUN_DECLARE(fn_8c019b48);  // button release (item, message): the command; r0 = 0
TAVUN_DECLARE(fn_8c019ba8);  // pointer report (item, message); r0 = 0

}  // namespace orvex::gen
