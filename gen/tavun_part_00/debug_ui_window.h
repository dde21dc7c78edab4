#pragma once

// DebugUiWindow: a clickable rectangle drawn as a gradient fill under a bevel. A press with
// button 0x4 arms it, pointer reports keep it armed while the pointer is inside, and a release
// while armed notifies the frame with 0x1000.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c017408);  // release entry (block): the heap's release
TAVUN_DECLARE(fn_8c01740e);  // default operations: r0 = 0
TAVUN_DECLARE(fn_8c017412);
TAVUN_DECLARE(fn_8c017416);
TAVUN_DECLARE(fn_8c01741a);
TAVUN_DECLARE(fn_8c01741e);
TAVUN_DECLARE(fn_8c017422);
TAVUN_DECLARE(fn_8c017426);
TAVUN_DECLARE(fn_8c01742a);  // header-only initialisation; r0 = the object
TAVUN_DECLARE(fn_8c01743e);  // default constructor; r0 = the object
TAVUN_DECLARE(fn_8c017454);  // initialisation (object, parent); r0 = the object
TAVUN_DECLARE(fn_8c0174be);  // constructor (object, parent); r0 = the object
TAVUN_DECLARE(fn_8c0174d4);  // destructor body (the base one, by a tail jump)
TAVUN_DECLARE(fn_8c0174da);  // deleting destructor (object, flags); r0 = the object
TAVUN_DECLARE(fn_8c0174fc);  // destructor without freeing; r0 = the object
TAVUN_DECLARE(fn_8c01750e);  // on_message: the base handler, by a tail jump
TAVUN_DECLARE(fn_8c017544);  // on_draw (object, message); r0 = 0
TAVUN_DECLARE(fn_8c017592);  // button press (object, message): arms on 0x4; r0 = 0
TAVUN_DECLARE(fn_8c0175a2);  // button release (object, message): click when armed; r0 = 0
TAVUN_DECLARE(fn_8c0175d8);  // pointer report (object, message): armed while inside; r0 = 0

}  // namespace orvex::gen
