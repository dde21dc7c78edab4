#pragma once

// DebugUiPopupMenu: a hidden window of menu items built from descriptors, sized to its longest
// item text; appending and removing items, its draw with the drop shadow, and opening and
// closing popups at a point or beside an item.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c019130);  // allocation entry (bytes): the caller-recording allocation
TAVUN_DECLARE(fn_8c019136);  // release entry (block)
TAVUN_DECLARE(fn_8c01913c);  // default operations: r0 = 0
TAVUN_DECLARE(fn_8c019140);
TAVUN_DECLARE(fn_8c019144);
TAVUN_DECLARE(fn_8c019148);
TAVUN_DECLARE(fn_8c01914c);
TAVUN_DECLARE(fn_8c019150);
TAVUN_DECLARE(fn_8c019154);
TAVUN_DECLARE(fn_8c019158);  // header-only initialisation; r0 = the object
TAVUN_DECLARE(fn_8c01916c);  // plain constructor; r0 = the object
TAVUN_DECLARE(fn_8c019182);  // initialisation (object, parent, descriptor list); r0 = the object
TAVUN_DECLARE(fn_8c0192b8);  // constructor (object, parent, descriptor list); r0 = the object
TAVUN_DECLARE(fn_8c0192ce);  // destructor body
TAVUN_DECLARE(fn_8c019316);  // deleting destructor (object, flags); r0 = the object
TAVUN_DECLARE(fn_8c019338);  // destructor without freeing; r0 = the object
TAVUN_DECLARE(fn_8c01934a);  // size to contents (object, rectangle): width and height
TAVUN_DECLARE(fn_8c019410);  // open at a screen point (popup, point)
TAVUN_DECLARE(fn_8c0194d8);  // open the submenu beside an item (menu, item, submenu or 0)
TAVUN_DECLARE(fn_8c019594);  // close the popup and its open chain
TAVUN_DECLARE(fn_8c0195ba);  // append an item (popup, descriptor); r0 = the item or 0
TAVUN_DECLARE(fn_8c019642);  // remove and destroy an item (popup, item)
TAVUN_DECLARE(fn_8c019678);  // on_draw (popup, message): shadow, then the window; r0 = 0

}  // namespace orvex::gen
