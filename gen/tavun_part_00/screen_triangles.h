#pragma once

// The screen triangle over the top-left half of the screen, Gouraud-shaded or textured with
// the current material's texture, drawn through the graphics library's primitive path.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c010978);  // Gouraud: r4, r5, r6 packed colours of the three corners
TAVUN_DECLARE(fn_8c010a38);  // textured: r4 three 28-byte vertex records (U, V, colours)

}  // namespace orvex::gen
