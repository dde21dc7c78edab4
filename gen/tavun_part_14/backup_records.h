#pragma once

// The game's backup record store: mount, record load and save, and the frame commit that makes
// the copies written by the frame's saves current.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f3e4c);  // mount: r4 layout id, r5 seven sizes; r0 0, 1 formatted, -3
TAVUN_DECLARE(fn_8c0f4410);  // load: r4 record, r5 buffer, r6 length; r0 0 or -3..-6
TAVUN_DECLARE(fn_8c0f46ec);  // save: r4 record, r5 buffer, r6 length; r0 0, -3 or -4
TAVUN_DECLARE(fn_8c0f4ab4);  // frame commit

}  // namespace orvex::gen
