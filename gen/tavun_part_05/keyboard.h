#pragma once

// The keyboard reader: open, close and scan into the key bitmaps, and the two readers of the
// bitmaps (letter keys fed as commands, the function-key selection).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0602dc);  // open: input service started, state cleared
TAVUN_DECLARE(fn_8c060368);  // close: input service stopped, state kept
TAVUN_DECLARE(fn_8c06037c);  // scan: held, pressed and released bitmaps of the first keyboard
TAVUN_DECLARE(fn_8c060640);  // command feed: r4 = descriptor
TAVUN_DECLARE(fn_8c060934);  // function-key selection: r0 = 0 to 11, or -1

}  // namespace orvex::gen
