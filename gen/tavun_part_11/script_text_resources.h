#pragma once

// The scripted-text resources: the synchronous set-up of the glyph palette, texture and table,
// the release of the draw helpers' loaded files and blocks, and the release of the script file.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c7308);  // glyph palette, texture set and table loaded, text words reset: r0 0
TAVUN_DECLARE(fn_8c0c7488);  // frees the glyph table, file set, file block and the load blocks
TAVUN_DECLARE(fn_8c0c7570);  // frees the script file block

}  // namespace orvex::gen
