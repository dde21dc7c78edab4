#pragma once

// The debug UI push button: a label or a picture, centred in a frame with a pressed look.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02d798);  // init (object, frame); r0 = object
TAVUN_DECLARE(fn_8c02d7d4);  // destructor body
TAVUN_DECLARE(fn_8c02d80e);  // label := text r5
TAVUN_DECLARE(fn_8c02d826);  // picture := texture r5
TAVUN_DECLARE(fn_8c02d82c);  // picture rectangle := the 16 bytes at r5
TAVUN_DECLARE(fn_8c02d86c);  // draw; r0 = 0

}  // namespace orvex::gen
