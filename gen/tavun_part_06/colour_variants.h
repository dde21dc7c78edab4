#pragma once

// Colour numbers 0-11 of team members: from a confirming button word, and free of clashes
// between team slots holding the same character.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06e138);  // r4 character, r5 wanted colour; r0 = the colour to use
TAVUN_DECLARE(fn_8c06e2b4);  // r4 button word; r0 = colour number

}  // namespace orvex::gen
