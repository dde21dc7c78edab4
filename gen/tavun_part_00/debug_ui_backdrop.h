#pragma once

// Screen backdrops: one triangle over the screen coloured from a record's colour words
// (+164, +168, +172), plain or with a texture stretched over it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01821a);  // textured backdrop (record, DebugUiTexture)
TAVUN_DECLARE(fn_8c01828c);  // Gouraud backdrop (record, four colours copied into it)

}  // namespace orvex::gen
