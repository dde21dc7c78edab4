#pragma once

// Background loads of the scripted-text overlay: the glyph texture and table, a script file,
// the load state query, the script file names and the glyph depth.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0c9590);  // starts the overlay texture load task
TAVUN_DECLARE(fn_8c0c9634);  // r4 TaskRecord: overlay texture load, one step a frame
TAVUN_DECLARE(fn_8c0c99a0);  // r4 file index: starts the script file load task
TAVUN_DECLARE(fn_8c0c99f4);  // r4 TaskRecord: script file load, one step a frame
TAVUN_DECLARE(fn_8c0c9be6);  // r0 0 loading, 1 done, -1 no task was made
TAVUN_DECLARE(fn_8c0c9eec);  // r4 file index: r0 its script file name by the settings byte
TAVUN_DECLARE(fn_8c0c9f94);  // fr4 depth of the scripted text glyphs

}  // namespace orvex::gen
