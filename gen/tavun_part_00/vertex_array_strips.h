#pragma once

// One polygon strip from an array of screen-space vertices in three formats, and the fog
// settings: the material's fog mode, the table-fog colour and a flat fog table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c013554);  // r5 vertices X, Y, Z, colour from r4; list r6 (0 opaque)
TAVUN_DECLARE(fn_8c0136a0);  // the same with U, V
TAVUN_DECLARE(fn_8c0135f0);  // the same with U, V and the offset colour
TAVUN_DECLARE(fn_8c013756);  // fog control: look-up table
TAVUN_DECLARE(fn_8c01375c);  // fog control: no fog
TAVUN_DECLARE(fn_8c013764);  // table-fog colour r4
TAVUN_DECLARE(fn_8c01377a);  // the same, a second entry
TAVUN_DECLARE(fn_8c013796);  // every fog table entry = fr4

}  // namespace orvex::gen
