#pragma once

// Text of debug UI objects: drawing a text at the object's cursor with the current font,
// formatted text, the text origin and line feeds.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c017fc8);  // draw the text r5 at the object's cursor
TAVUN_DECLARE(fn_8c018168);  // format (format and values on the stack), then draw
TAVUN_DECLARE(fn_8c0181aa);  // origin and cursor := (r5, r6)
TAVUN_DECLARE(fn_8c0181d8);  // carriage return and fr4 lines down

}  // namespace orvex::gen
