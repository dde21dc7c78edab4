#pragma once

// printf-style text in the font: the arguments are words on the guest stack, the first at the
// caller's stack pointer; each returns r0 = the number of characters formatted.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c8774);  // x, y (cells), format, ...: fixed depth, one cell per character
TAVUN_DECLARE(fn_8c0c88e4);  // x, y (cells), depth, advance (pixels), format, ...
TAVUN_DECLARE(fn_8c0c8acc);  // x, y, depth, advance (all pixels), format, ...

}  // namespace orvex::gen
