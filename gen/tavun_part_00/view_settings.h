#pragma once

// View settings among the render globals: their reset, the draw flag word, the setting pair,
// and the projection scales for a field-of-view angle.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0146b0);  // reset; r4 = point scratch buffer
TAVUN_DECLARE(fn_8c0146dc);  // draw flag word = r4
TAVUN_DECLARE(fn_8c0146e2);  // setting pair = r4, r5
TAVUN_DECLARE(fn_8c014750);  // projection for field-of-view angle r4

}  // namespace orvex::gen
