#pragma once

// Display refresh and frame interval: tail transfers into the graphics library, which returns
// to the caller with its own result.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c011590);  // display refresh with the display on
TAVUN_DECLARE(fn_8c0115ae);  // records frame interval r4 and hands it to the library

}  // namespace orvex::gen
