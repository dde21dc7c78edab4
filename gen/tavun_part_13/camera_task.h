#pragma once

// The per-frame fight camera task and the precedence look-ups of the camera requests.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dbeb6);  // r4 = horizontal mode: r0 = its precedence 0-15 (0 when unlisted)
TAVUN_DECLARE(fn_8c0dbf2c);  // r4 = vertical mode: r0 = its precedence 0-4 (0 when unlisted)
TAVUN_DECLARE(fn_8c0dbf8c);  // camera task (TaskList 36)

}  // namespace orvex::gen
