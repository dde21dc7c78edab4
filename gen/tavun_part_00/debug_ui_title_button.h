#pragma once

// DebugUiTitleButton: the close, maximize and minimize buttons of a frame window's title bar;
// a release sends window command 256 to 259 to the frame. The same code unit holds the memory
// entries of these classes and the frame window's header-only construction.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c019bfc);  // allocation entry (bytes): the caller-recording allocation
TAVUN_DECLARE(fn_8c019c02);  // release entry (block)
TAVUN_DECLARE(fn_8c019c08);  // default operations: r0 = 0
TAVUN_DECLARE(fn_8c019c0c);
TAVUN_DECLARE(fn_8c019c10);
TAVUN_DECLARE(fn_8c019c14);
TAVUN_DECLARE(fn_8c019c18);
TAVUN_DECLARE(fn_8c019c1c);
TAVUN_DECLARE(fn_8c019c20);
TAVUN_DECLARE(fn_8c019c24);
TAVUN_DECLARE(fn_8c019c28);
TAVUN_DECLARE(fn_8c019c2c);
TAVUN_DECLARE(fn_8c019c30);
TAVUN_DECLARE(fn_8c019c34);
TAVUN_DECLARE(fn_8c019c38);
TAVUN_DECLARE(fn_8c019c3c);
TAVUN_DECLARE(fn_8c019c40);
TAVUN_DECLARE(fn_8c019c44);
TAVUN_DECLARE(fn_8c019c48);
TAVUN_DECLARE(fn_8c019c4c);
TAVUN_DECLARE(fn_8c019c50);
TAVUN_DECLARE(fn_8c019c54);
TAVUN_DECLARE(fn_8c019c58);  // header-only initialisation (the image button's); r0 = the object
TAVUN_DECLARE(fn_8c019c6c);  // plain constructor; r0 = the object
TAVUN_DECLARE(fn_8c019c82);  // initialisation (the image button's, arguments as given)
TAVUN_DECLARE(fn_8c019c96);  // constructor (object, parent, ...); r0 = the object
TAVUN_DECLARE(fn_8c019cac);  // destructor body (the image button's, by a jump)
TAVUN_DECLARE(fn_8c019cb2);  // deleting destructor (object, flags); r0 = the object
TAVUN_DECLARE(fn_8c019cd4);  // destructor without freeing; r0 = the object
TAVUN_DECLARE(fn_8c019ce6);  // button release (button, message): the window command; r0 = 0
TAVUN_DECLARE(fn_8c019d88);  // frame window header-only initialisation; r0 = the object
TAVUN_DECLARE(fn_8c019d9c);  // frame window plain constructor; r0 = the object

}  // namespace orvex::gen
